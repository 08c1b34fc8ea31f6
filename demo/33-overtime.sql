INSERT INTO PUE (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO) VALUES
    ('QN', '01', '2026', '03', '2', '1007', '1130', 6, 131250, 'CONTAB');

INSERT INTO PLD (PLANTILLA, CPTO_1, CPTO_2, CPTO_3) VALUES ('BO', '1130', '1140', '1120');
INSERT INTO PDE (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, PLANTILLA, FECHA, HORAS_1, HORAS_2, CCOSTO) VALUES
    ('QN', '01', '2026', '03', '2', '1004', 'BO', '2026-03-27', 2, 1.5, 'BODEGA');

INSERT INTO PHE (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CPTO_1, HORAS_1, VALOR_1, CPTO_2, HORAS_2, VALOR_2) VALUES
    ('QN', '01', '2026', '03', '2', '1009', '1130', 3, 52500, '1140', 2, 49000);

-- Piece-work reaches the payroll as the hours of unauthorised time lines, here dozens of shirts, in the shipment HE.
-- The shipment DE then prices them, with 35 % more at night and 80 % more on Sundays and holidays.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, VALOR, POL_PERIOD) VALUES
    ('1300', 'Docena de camisas cosida',    'Destajo',        '1', 9000, 'LQ014'),
    ('1310', 'Recargo nocturno de destajo', 'Destajo noche',  '1', 0,    ''),
    ('1320', 'Recargo festivo de destajo',  'Destajo fiesta', '1', 0,    '');

INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('1300', 'Turno', 'T3'),     ('1300', 'CptAdicRec', '1310'), ('1300', 'FactorRec', '3500'),
    ('1300', 'TipoDia', 'DOFE'), ('1300', 'CptAdicDom', '1320'), ('1300', 'FactorDom', '8000');

INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('DEST:EnvioProc', 'HE');

INSERT INTO PTLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, F_NOVEDAD, HORAS, TURNO, HORARIO, DPTO, CCOSTO) VALUES
    ('QN', '01', '2026', '03', '2', '1002', '1300', '2026-03-18 00:00:00', 6, 'T1', 'PL', 'PRO', 'COSTUR'),
    ('QN', '01', '2026', '03', '2', '1002', '1300', '2026-03-23 00:00:00', 5, 'T3', 'PL', 'PRO', 'COSTUR');
