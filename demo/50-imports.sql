INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1700', 'Bonificación por ventas',  'Bonif. ventas',  '1', 1),
    ('1701', 'Horas de inventario',      'Inventario',     '1', 1),
    ('1702', 'Inventario nocturno',      'Invent. noche',  '1', 1.35),
    ('1703', 'Permiso para cita médica', 'Cita médica',    '1', 1),
    ('5200', 'Descuento de casino',      'Casino',         '2', 0);

-- Each imported row is paid once, in the period it was imported for, and doctor's visits are kept as absences.
INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('DEzor:EXVactuliza', 'P'), ('Kvex:MnjGrbApe', 'S');
INSERT INTO APT (AUSENCIA, DESCRIPCION, FORMA_PAGO, CONCEPTO, RESTA_BASICO, HOR_BAS) VALUES
    ('CM', 'Cita médica', 'B', '1703', 'N', 8);

-- Three of every eight hours of stocktaking are night work; the canteen's bills are owed to its operator.
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('1701', 'DistribuirCpt', 'S'), ('1701', 'CptoDist', '1702'), ('1701', 'HrsBase', '8'), ('1701', 'HrsDist', '3'),
    ('1701', 'DistRedondeo', 'U'), ('1703', 'EXV:GRABAPE', 'CM'), ('5200', 'LIQ:MNJTERCERO', 'S');

INSERT INTO DTR (INDICE, DESCRIPCION) VALUES ('Depto', 'Departamento'), ('Ccosto', 'Centro de costo'), ('Area', 'Área');
INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) VALUES
    ('Depto', 'PRO', 'Producción'), ('Depto', 'LOG', 'Logística'), ('Depto', 'ADM', 'Administración'),
    ('Depto', 'VEN', 'Ventas'), ('Ccosto', 'CORTE', 'Corte'), ('Ccosto', 'COSTUR', 'Costura'),
    ('Ccosto', 'BODEGA', 'Bodega'), ('Area', 'OPER', 'Operaciones'), ('Area', 'COMER', 'Comercial');
INSERT INTO TRC (COMPANIA, INDICE, INDJERARQUIA) VALUES ('01', 'Depto', '1');
INSERT INTO DTUP (COMPANIA, INDICEPAPA, CODIGOPAPA, INDICE, CODIGO) VALUES ('01', 'Depto', 'VEN', 'Area', 'COMER');

INSERT INTO EXV (NROINTERNO, EMPLEADO, CONCEPTO, HORAS, VALOR, F_NOVEDAD, CONVENIO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, RUTA) VALUES
    ('0001', '1008', '1700',  0, 380000, NULL,                  '',       'QN', '01', '2026', '03', '2', 'Novedades_01_QN0120260302.txt'),
    ('0002', '1004', '1701', 10,      0, '2026-03-27 16:00:00', '',       'QN', '01', '2026', '03', '2', 'Novedades_01_QN0120260302.txt'),
    ('0003', '1001', '1703',  3,      0, '2026-03-19 08:30:00', '',       'QN', '01', '2026', '03', '2', 'Novedades_01_QN0120260302.txt'),
    ('0004', '1002', '5200',  0,  54000, NULL,                  'CASINO', 'QN', '01', '2026', '03', '2', 'Novedades_01_QN0120260302.txt'),
    ('0005', '1002', '5200',  0,  47000, NULL,                  'CASINO', 'QN', '01', '2026', '04', '1', 'Novedades_01_QN0120260401.txt');
