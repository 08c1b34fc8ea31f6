INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1400', 'Comisión de ventas',           'Comisión',      '1'),
    ('1410', 'Comisión pagada en exceso',    'Comis. exceso', '2'),
    ('1420', 'Reintegro de gastos de viaje', 'Reintegro',     '1');

-- February's commission was paid on an estimate; the adjustment gives the final figure.
INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('COMI', '1400');
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('1400', 'Aje:TipoAjuste', 'T'),     ('1400', 'Aje:TpBase', 'CO'),
    ('1400', 'Aje:AgrComision', 'COMI'), ('1400', 'Aje:CptDeduceAj', '1410');
INSERT INTO ACU (EMPLEADO, TIPO_NOM, CLASE_NOM, CONCEPTO, FECHA, VALOR) VALUES
    ('1008', 'QN', '01', '1400', '2026-02-28', 600000);

INSERT INTO AJE (N_AJUSTE, EMPLEADO, CONCEPTO, ANO, MES, PERIODO, HORAS, VALOR, ANO_ACT, MES_ACT, PERIODO_ACT) VALUES
    ('AJ-041', '1004', '1130', '2026', '03', '1', -2, -21250, '2026', '03', '2'),
    ('AJ-042', '1008', '1400', '2026', '02', '2',  0, 745000, '2026', '03', '2');

INSERT INTO NVP (TIPO_NOM, CLASE_NOM, NUMERO, EMPLEADO, CONCEPTO, VALOR, F_P_LIQ, REFERENCIA) VALUES
    ('QN', '01', 'P-0031', '1008', '1420', 186400, '2026-03-20', 'VIAJE CALI'),
    ('QN', '01', 'P-0032', '1007', '1420',  92000, '2026-04-10', 'VIAJE PEREIRA');
