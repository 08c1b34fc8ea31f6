-- A salary is for one period of the employee's payroll: a fortnight in QN, a month in MS.

INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, DOCTO_IDENT, TIPO_NOM, CLASE_NOM, F_ANTIGUEDAD, F_ULT_SALAR, JORNADA, DPTO, CCOSTO, OFICIO, REL_LABORAL, NROCONTRATO) VALUES
    ('1001', 'Arango Peña',     'Luz Marina',   '43100001', 'QN', '01', '2018-02-01', '2026-01-01', 'C', 'PRO', 'CORTE',  'OPERARIO',   'LEY50',    'C-1001'),
    ('1002', 'Muñoz Rendón',    'Jairo',        '71100002', 'QN', '01', '2019-07-16', '2026-01-01', 'C', 'PRO', 'COSTUR', 'OPERARIO',   'LEY50',    'C-1002'),
    ('1003', 'Ospina Calle',    'Yolanda',      '43100003', 'QN', '01', '2015-03-02', '2026-03-21', 'C', 'PRO', 'COSTUR', 'SUPERVISOR', 'LEY50',    'C-1003'),
    ('1004', 'Cárdenas Builes', 'Édgar',        '71100004', 'QN', '01', '2021-01-18', '2026-01-01', 'C', 'LOG', 'BODEGA', 'AUXILIAR',   'LEY50',    'C-1004'),
    ('1005', 'Zuluaga Toro',    'Nubia',        '43100005', 'QN', '01', '2023-09-01', '2026-01-01', 'P', 'ADM', 'ASEO',   'AUXILIAR',   'LEY50',    'C-1005'),
    ('1006', 'Montoya Úsuga',   'Wilson',       '71100006', 'QN', '01', '2020-05-04', '2026-01-01', 'C', 'LOG', 'VIGILA', 'VIGILANTE',  'LEY50',    'C-1006'),
    ('1007', 'Henao Quiceno',   'Diana Paola',  '43100007', 'QN', '01', '2017-11-01', '2026-01-01', 'C', 'ADM', 'CONTAB', 'ANALISTA',   'LEY50',    'C-1007'),
    ('1008', 'Londoño Ríos',    'Fabián',       '71100008', 'QN', '01', '2022-04-01', '2026-01-01', 'C', 'VEN', 'VENTAS', 'VENDEDOR',   'LEY50',    'C-1008'),
    ('1009', 'Giraldo Mesa',    'Hernán',       '71100009', 'QN', '01', '1989-06-01', '2026-01-01', 'C', 'PRO', 'MANTEN', 'MECANICO',   'ANTIGUO',  'C-1009'),
    ('1010', 'Patiño Vélez',    'Sandra',       '43100010', 'QN', '01', '2024-02-16', '2026-01-01', 'C', 'PRO', 'CORTE',  'OPERARIO',   'LEY50',    'C-1010'),
    ('2001', 'Echeverri Sáenz', 'María Camila', '43200001', 'MS', '02', '2012-08-01', '2026-01-01', 'C', 'ADM', 'GERENC', 'GERENTE',    'INTEGRAL', 'C-2001'),
    ('2002', 'Betancur Yepes',  'Andrés',       '71200002', 'MS', '02', '2016-10-03', '2026-01-01', 'C', 'PRO', 'GERENC', 'JEFE',       'LEY50',    'C-2002');

UPDATE EMP SET SUC_CIA = 'MEDELLIN', AREA = 'OPER', TP_CONTR = 'IND', CDG_CCF = 'CF01', TIPO_COTIZANTE = '01', CDGCIA = '01';

INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO) VALUES
    ('1001', '2025-01-01',   840000, 'N'), ('1001', '2026-01-01',   960000, 'N'),
    ('1002', '2025-01-01',   780000, 'N'), ('1002', '2026-01-01',   900000, 'N'),
    ('1003', '2026-01-01',  1440000, 'N'), ('1003', '2026-03-21',  1560000, 'N'),
    ('1004', '2026-01-01',  1020000, 'N'), ('1005', '2026-01-01',   900000, 'N'),
    ('1006', '2026-01-01',  1080000, 'N'), ('1007', '2026-01-01',  2100000, 'N'),
    ('1008', '2026-01-01',  1200000, 'N'), ('1009', '2026-01-01',  1680000, 'N'),
    ('1010', '2026-01-01',   900000, 'N'), ('2001', '2026-01-01', 24000000, 'N'),
    ('2002', '2026-01-01',  8400000, 'N');

UPDATE EMP SET CNSHSL = (SELECT MAX(CNSHSL) FROM HSL WHERE HSL.EMPLEADO = EMP.EMPLEADO);

INSERT INTO EMPV (EMPLEADO, CONVENIO, DPTO, CCOSTO, AREA, PROYECTO) VALUES
    ('1002', 'DOTACIONES', 'PRO', 'MAQUILA', 'OPER', 'UNIFORMES');
