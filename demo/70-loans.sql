INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1900', 'Desembolso de préstamo', 'Desembolso', '1'),
    ('1901', 'Intereses por capitalizar', 'Int. capitalizados', '1'),
    ('1902', 'Prima extralegal de marzo', 'Prima de marzo', '1'),
    ('5400', 'Abono a préstamo', 'Abono', '2'),
    ('5401', 'Intereses de préstamo', 'Intereses', '2'),
    ('5402', 'Seguro de préstamo', 'Seguro', '2'),
    ('5403', 'Intereses de mora', 'Mora', '2'),
    ('5404', 'Abono a préstamo de vivienda', 'Abono vivienda', '2');

-- Housing: the first five millions at 4 %, the rest at 10 %, and at most 5 % of the monthly salary in each fortnight.
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('5402', 'Fct_Seg_Vida', '3.6'), ('5402', 'Fct_Seg_Inm', '1.8'), ('5402', 'CAVA', 'CASA'),
    ('5404', 'ValorBen', '5000000'), ('5404', 'PrcBen', '400'), ('5404', 'PrcPres', '1000'),
    ('5404', 'PrcSlrB', '500'), ('5404', 'PrcAplK', '1000'), ('5404', 'FacPre', '24');

INSERT INTO PMP (ARCHIVO) VALUES ('PREEXT');

INSERT INTO FPF (FORMAPAGO, DESCRIPCION, FORM_PAG) VALUES ('NOMINA', 'Con la nómina', 'N'), ('CHEQUE', 'Cheque', 'R');

INSERT INTO MNDC (ORIGEN, FECHA, VALOR, VALOR_PROY) VALUES
    ('DTF', '2025-12-16', 8.9, 8.9), ('DTF', '2026-03-02', 9.2, 9), ('IPC', '2026-03-05', 0.45, 0.4);

INSERT INTO CMP (CLASE_PRE, DESCRIPCION, CPTO_K, CPTO_I, CPTO_S, CPTO_IM, CPTO_KNEG, CPTO_PAG, TASA_I, TIPINT, MONEDAINT, IND_PUNTOS, PUNTOS, TASA_IM, FCT_SEG) VALUES
    ('LIBR', 'Libre inversión',  '5400', '5401', '5402', '5403', '1901', '1900', 12, '',       '',    '',  0, 24, 0),
    ('DTF',  'Vehículo, a DTF',  '5400', '5401', '5402', '5403', '',     '1900',  9, 'Moneda', 'DTF', 'S', 2, 24, 0.6),
    ('IPC',  'Estudios, al IPC', '5400', '5401', '5402', '5403', '',     '1900',  0, 'Moneda', 'IPC', 'S', 3, 24, 0.6),
    ('VIVI', 'Vivienda',         '5404', '5401', '',     '',     '',     '1900',  0, '',       '',    '',  0,  0, 0);

INSERT INTO MAM (TP_AMORTIZA, DLL_GEN, DESCRIPCION) VALUES
    ('ANS', 'PGANS', 'Anualidad con garantía'),            ('ANU', 'PGANU', 'Anualidad'),
    ('CCT', 'PGCCT', 'Cuota fija con atrasadas'),          ('CUN', 'PGCUN', 'Capital fijo'),
    ('DTA', 'PGDTA', 'Anualidad a la DTF inicial'),        ('DTF', 'PGDTF', 'Cuota fija a la tasa de la clase'),
    ('DTV', 'PGDTV', 'DTF variable'),                      ('FGE', 'PGFGE', 'Cuota fija con intereses'),
    ('FHC', 'PGFHC', 'Capital fijo con control'),          ('FHN', 'PGFHN', 'Capital fijo sin control'),
    ('FIN', 'PGFIN', 'Anualidad con cuotas extras'),       ('IGU', 'PGIGU', 'Cuotas iguales'),
    ('IPC', 'PGIPC', 'IPC variable'),                      ('KSI', 'PGKSI', 'Cuota con intereses, días corridos'),
    ('MCI', 'PGMCI', 'Intereses sobre la cuota'),          ('P96', 'PGP96', 'Parte del sueldo, intereses al final'),
    ('PPG', 'PGPPG', 'Plan de pagos'),                     ('PSI', 'PGPSI', 'Parte del sueldo'),
    ('PVR', 'PGPVR', 'Solo intereses, por periodo'),       ('SCM', 'PGSCM', 'Solo intereses, por días'),
    ('TKP', 'PGTKP', 'Cuota con intereses, días de 30'),   ('VIV', 'PGVIV', 'Vivienda');

-- A loan for each policy. Where CUOTA is 0 the policy works it out; for P96 and PSI it is a percentage of the salary.
INSERT INTO MSP (N_PRESTAMO, EMPLEADO, CLASE_PRE, TP_AMORTIZA, VALOR, ACUM_PAG, CUOTA, PLAZO, AMORTIZACION, I, PAG_INTERES) VALUES
    ('PR-01', '1009', 'LIBR', 'ANS', 9000000, 290000,     0, 1800, 15, 12, 'A'),
    ('PR-02', '1001', 'LIBR', 'ANU', 1200000, 238000,     0,  360, 15, 12, 'A'),
    ('PR-03', '1002', 'LIBR', 'CCT',  600000, 125000, 25000,  360, 15, 12, 'A'),
    ('PR-04', '1003', 'LIBR', 'CUN', 1440000, 300000, 60000,  360, 15, 12, 'V'),
    ('PR-05', '1007', 'DTF',  'DTA', 4000000,      0,     0,  720, 30,  0, 'A'),
    ('PR-06', '1004', 'LIBR', 'DTF',  800000, 160000, 36000,  360, 15,  0, 'A'),
    ('PR-07', '1008', 'DTF',  'DTV', 3600000, 500000,     0, 1080, 30,  0, 'A'),
    ('PR-08', '1005', 'LIBR', 'FGE',  400000,  80000, 18000,  360, 15, 12, 'A'),
    ('PR-09', '1006', 'LIBR', 'FHC',  720000, 150000, 30000,  360, 15, 12, 'A'),
    ('PR-10', '1006', 'LIBR', 'FHN',  480000, 100000, 20000,  360, 15, 12, 'A'),
    ('PR-11', '1003', 'LIBR', 'FIN', 2000000, 270000,     0,  360, 15, 12, 'A'),
    ('PR-12', '1001', 'LIBR', 'IGU',  360000,  75000,     0,  360, 15,  0, ''),
    ('PR-13', '1007', 'IPC',  'IPC', 2400000, 500000,     0,  720, 30,  0, 'A'),
    ('PR-14', '1002', 'LIBR', 'KSI',  500000, 100000, 22000,  360, 15, 12, 'A'),
    ('PR-15', '1004', 'LIBR', 'MCI',  240000,  50000, 10000,  360, 15,  5, 'A'),
    ('PR-16', '1008', 'LIBR', 'P96',  200000, 180000,     3,  360, 15,  0, 'P'),
    ('PR-17', '1009', 'LIBR', 'PPG', 1000000, 150000,     0,  360, 15, 12, 'A'),
    ('PR-18', '1005', 'LIBR', 'PSI',  600000, 120000,     3,  360, 15, 12, 'A'),
    ('PR-19', '1001', 'LIBR', 'PVR',  500000,      0,     0,  180, 15, 12, 'A'),
    ('PR-20', '1002', 'LIBR', 'SCM',  700000,      0,     0,  180, 15, 12, 'A'),
    ('PR-21', '1006', 'LIBR', 'TKP',  500000, 100000, 22000,  360, 15, 12, 'V'),
    ('PR-22', '1007', 'VIVI', 'VIV', 25000000, 590000,    0, 3600, 15,  0, 'A');

UPDATE MSP SET ESTADO = '1', F_APROBADO = '2025-12-10', F_INICIO = '2025-12-16', MONTO_T = VALOR, CUOTAS_PAG = '5',
               F_ULT_DSCTO = '2026-03-15', F_ULT_INT = '2026-03-15', PER_I = 15, TASA_SEG = 60
WHERE N_PRESTAMO LIKE 'PR-%';
UPDATE MSP SET MONTO_T = 230000 WHERE N_PRESTAMO = 'PR-16';

-- Two new loans: one is paid out with the payroll, less an advance, and one by cheque.
INSERT INTO MSP (N_PRESTAMO, EMPLEADO, ESTADO, CLASE_PRE, TP_AMORTIZA, F_APROBADO, F_INICIO, VALOR, MONTO_T, PLAZO, AMORTIZACION, IND_PAG, FORMAPAGO, PORC_ANTICIPO, PROVEEDOR, USUARIO) VALUES
    ('PS-01', '1004', '1', 'LIBR', 'IGU', '2026-03-18', '2026-04-01',  900000,  900000, 360, 15, '1', 'NOMINA', 200000, '', 'ana'),
    ('PS-02', '1008', '1', 'LIBR', 'IGU', '2026-03-20', '2026-04-01', 1500000, 1500000, 360, 15, '1', 'CHEQUE',      0, '71100008', 'ana');

INSERT INTO LIB (EMPLEADO, N_PRESTAMO, CUOTA_P, CONCEPTO, TP_CUOTA, FECHA, VALOR, ACUM_PAG, CPTO_ASOC) VALUES
    ('1001', 'PR-02', '1', '5400', '1', '2026-02-28',  80000, 50000, ''),
    ('1003', 'PR-11', '1', '5400', '',  '2026-03-30', 300000,     0, '1902'),
    ('1003', 'PR-11', '2', '5400', '1', '2026-06-30', 400000,     0, '');

INSERT INTO CEP (N_PRESTAMO, ORDEN, VALOR, CUOTA) VALUES ('PR-17', 1, 360000, 30000), ('PR-17', 2, 640000, 50000);

INSERT INTO DCPT (CNSDCP, CNSMSPS, FCH_TRAMITE, VALOR_AVALUO) VALUES ('CASA', 'PR-01', '2025-11-20', 140000000);
