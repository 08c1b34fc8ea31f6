INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1180', 'Tiempo compensatorio',  'Compensatorio', '1'),
    ('1210', 'Taller de patronaje',   'Patronaje',     '1'),
    ('1220', 'Taller de maquinaria',  'Maquinaria',    '1');

-- Time off in lieu is passed on as hours, for payroll to value.
INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('COMO', '1180');
INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Kvtx:AgrComodines', 'COMO');

-- The supervisor's raise of 21 March splits her fortnight.
UPDATE EMP SET IND_P_LIQ = '1' WHERE EMPLEADO = '1003';

-- The instructor earns a monthly amount for each workshop.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, DOCTO_IDENT, TIPO_NOM, CLASE_NOM, F_ANTIGUEDAD, F_ULT_SALAR, JORNADA, DPTO, CCOSTO, OFICIO, REL_LABORAL, NROCONTRATO, CDGCIA) VALUES
    ('3201', 'Restrepo Gil', 'Amparo', '43103201', 'QN', '01', '2025-02-03', '2026-01-01', 'C', 'PRO', 'ESCUELA', 'INSTRUCTOR', 'LEY50', 'C-3201', '01');
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO, CNSEMD) VALUES ('3201', '2026-01-01', 1200000, 'M', 'T2026');
INSERT INTO EMPH (CNSEMPH, EMPLEADO) VALUES ('T2026', '3201');
INSERT INTO EMPM (CNSEMPH, EMPLEADO, CONCEPTO, VALOR, IND_BASICO) VALUES
    ('T2026', '3201', '1210', 1500000, '1'), ('T2026', '3201', '1220', 900000, '1');

INSERT INTO PTLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, F_NOVEDAD, HORAS, HORAS_AUT, AUTORIZADO, TURNO, HORARIO, CLASE_DIA, DPTO, CCOSTO) VALUES
    ('QN', '01', '2026', '03', '2', '1001', '1130', '2026-03-17 00:00:00', 2.5, 2, 1, 'T1', 'PL', 'OR', 'PRO', 'CORTE'),
    ('QN', '01', '2026', '03', '2', '1001', '1130', '2026-03-31 00:00:00', 1,   1, 1, 'T1', 'PL', 'OR', 'PRO', 'CORTE'),
    ('QN', '01', '2026', '03', '2', '1003', '1130', '2026-03-19 00:00:00', 2,   2, 1, 'T1', 'PL', 'OR', 'PRO', 'COSTUR'),
    ('QN', '01', '2026', '03', '2', '1003', '1130', '2026-03-25 00:00:00', 2,   2, 1, 'T1', 'PL', 'OR', 'PRO', 'COSTUR'),
    ('QN', '01', '2026', '03', '2', '1006', '1110', '2026-03-26 00:00:00', 8,   8, 1, 'T3', 'PO', 'OR', 'LOG', 'VIGILA'),
    ('QN', '01', '2026', '03', '2', '1006', '1180', '2026-03-24 00:00:00', 8,   8, 1, 'T3', 'PO', 'OR', 'LOG', 'VIGILA'),
    ('QN', '01', '2026', '03', '2', '3201', '1130', '2026-03-21 00:00:00', 4,   4, 1, 'T1', 'PL', 'OR', 'PRO', 'ESCUELA');
