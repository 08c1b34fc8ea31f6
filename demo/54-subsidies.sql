INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1740', 'Auxilio educativo',     'Aux. educativo', '1', 1),
    ('1741', 'Auxilio de rodamiento', 'Rodamiento',     '1', 1),
    ('1742', 'Auxilio de vivienda',   'Aux. vivienda',  '1', 1);

-- The vehicle allowance is paid by the day; housing, once a month, in the second fortnight.
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('1741', 'AuxDia', 'Z');
INSERT INTO AXT (AUXILIO, DESCRIPCION, COND_PER, CONCEPTO) VALUES
    ('EDUCACION', 'Estudios de los hijos', 0, '1740'),
    ('RODAMIENTO', 'Uso del vehículo propio', 0, '1741'),
    ('VIVIENDA', 'Arriendo', 2, '1742');

INSERT INTO AXE (N_AUXILIO, EMPLEADO, AUXILIO, F_INI, F_FIN, MONTO, CUOTA, ACUMULADO, PORC_AUXIILIO, ESTADOAXE, FORMAPAGO) VALUES
    ('AX-2601', '1001', 'EDUCACION',  '2026-01-16', '2026-06-30',  450000, 100000,  400000,  0, 'Aprobado',   'N'),
    ('AX-2602', '1008', 'RODAMIENTO', '2026-03-21', '2026-12-30', 2800000, 150000,       0,  0, 'Aprobado',   'N'),
    ('AX-2603', '1006', 'VIVIENDA',   '2026-01-01', '2026-12-30', 2592000,      0,  432000, 10, 'Aprobado',   'N'),
    ('AX-2604', '1004', 'EDUCACION',  '2026-03-01', '2026-11-30',  900000,  50000,       0,  0, 'En estudio', 'N');
