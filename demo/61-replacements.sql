INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1820', 'Diferencia por reemplazo', 'Reemplazo', '1', 1),
    ('1821', 'Diferencia por reemplazo en festivo', 'Reemplazo festivo', '1', 1),
    ('1822', 'Horas de empalme del reemplazo', 'Empalme', '1', 1.25);

INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('1000', 'Nrt:CptoRee', '1820'), ('1820', 'Nrt:CptoFes', '1821');

-- Holidays are paid, Sundays are not.
INSERT INTO NRT (APL_FST, APL_DMN) VALUES ('A', '');

INSERT INTO OSA (OFICIO, INDICEOSA, DATOINDICE, SAL_MES) VALUES
    ('SUPERVISOR', 'Depto', 'PRO', 1440000),
    ('SUPERVISOR', '',      '',    1320000);

INSERT INTO REE (EMPLEADO, OFICIO_R, F_INI, F_FIN) VALUES
    ('1001', 'SUPERVISOR', '2026-03-19', '2026-03-24'),
    ('1002', 'SUPERVISOR', '2026-02-09', '2026-02-20'),
    ('1004', 'SUPERVISOR', '2026-03-27', '2026-04-10');

INSERT INTO NRE (EMPLEADO, FECHA_N, CPT1, HRS1) VALUES ('1001', '2026-03-18', '1822', 2);
