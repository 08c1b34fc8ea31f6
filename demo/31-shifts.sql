-- A band's limits are hundredths of a second since midnight, plus one: 2160001 is 06:00 and 8640001 the day's end.
INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO, H_INI, H_FIN, GRUPOCPTOS) VALUES
    ('PL', 'OR', '1100', 2160001, 5040001, 'Ordinario'),
    ('PL', 'OR', '1130', 5040001, 6840001, 'Extra'),
    ('PL', 'OR', '1140', 6840001, 8640001, 'Extra'),
    ('PO', 'OR', '1110',       1, 2160001, 'Recargo'),
    ('PO', 'OR', '1100', 2160001, 6840001, 'Ordinario'),
    ('PO', 'OR', '1110', 6840001, 8640001, 'Recargo'),
    ('PO', 'DO', '1120',       1, 8640001, 'Recargo'),
    ('PO', 'FE', '1120',       1, 8640001, 'Recargo');

INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1150', 'Refrigerio de día festivo', 'Refrigerio', '1'),
    ('1160', 'Tiempo de descanso', 'Descanso', '1'),
    ('1170', 'Retardos', 'Retardos', '2');

-- The mechanic is on call for four hours each Sunday, and gets a meal allowance on holidays.
INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO, HORAS, HOR_VLR) VALUES
    ('FS', 'DO', '1120', 4, 'H'), ('FS', 'FE', '1150', 18000, 'V');

INSERT INTO NTU (EMPLEADO, ANO, MES, PERIODO, CNS, CCOSTO, TURNO, HORARIO, OFICIO) VALUES
    ('1009', '2026', '03', '2', 1, 'MANTEN', 'T1', 'FS', 'MECANICO');

-- clock-totals.txt is a plain clock file, whose columns these concepts pay.
INSERT INTO CAS (CPTO_DESC, CPTO_RETA, REC_01, REC_02, REC_03, REC_04) VALUES
    ('1160', '1170', '1130', '1140', '1110', '1120');

-- clock-punches.txt is a validated one, read in its place when the process variable "dezor:cntrFechas" is "S".
-- The guard changes from afternoons to nights each week.
INSERT INTO PTU (EMPLEADO, TIPO_PRO, TP_PER, TURNO, HORARIO, DIAS, F_INI, CNS) VALUES
    ('1001', 'T', 'C', 'T1', 'PL', 30, '2026-03-01', 1),
    ('1006', 'T', 'C', 'T2', 'PO',  7, '2026-03-01', 1),
    ('1006', 'T', 'C', 'T3', 'PO',  7, '2026-03-01', 2);
