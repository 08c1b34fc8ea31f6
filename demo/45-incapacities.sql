INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1600', 'Incapacidad por enfermedad general', 'Incap. general', '1', 1),
    ('1601', 'Primeros días de incapacidad', 'Primeros días', '1', 1),
    ('1602', 'Incapacidad de más de 90 días', 'Incap. prolongada', '1', 1),
    ('1603', 'Auxilio de incapacidad', 'Auxilio incap.', '1', 1),
    ('1610', 'Incapacidad por accidente de trabajo', 'Incap. laboral', '1', 1),
    ('1611', 'Ajuste al sueldo por accidente', 'Ajuste accidente', '1', 1),
    ('1620', 'Licencia de maternidad', 'Maternidad', '1', 1),
    ('1690', 'Base de cotización pagada', 'Base de cotización', '1', 1);

INSERT INTO FACES (CNS, TIPO, CODIGO) VALUES (1, 'Común', '1'), (2, 'Profesional', '2'), (3, 'Laboral', '3');

-- Of a common illness the employer pays two days in full and the insurer two thirds of the rest, or a half from the
-- 91st day on; the company adds a tenth of the salary. An accident is paid on last month's pay, made up to the salary.
INSERT INTO INC (INCAPC, DESCRIPCION, ORIGEN, CNS_FACES, CONCEPTO, PORCENT, SAL_INC, AGRUP_CPT_V, N_DIAS, DIAS_PRIM, CPTO_PRIM, SAL_PRIM, PORC_PRIM,
                 CTLPRORROGA, TIM_PRORROGA, PORC_BONF, CPTO_BONF, TP_BONF, AJUSTE_B, CPTO_B) VALUES
    ('EG', 'Enfermedad general',   'G', 1, '1600', 66.67, 'B', '',     0, 2, '1601', 'B', 100, 1, 'PRORROGA', 10, '1603', 'S', '',  ''),
    ('AT', 'Accidente de trabajo', 'R', 3, '1610',   100, 'D', 'IBC', 30, 0, '',     '',    0, 0, '',          0, '',     '',  'S', '1611'),
    ('LM', 'Maternidad',           'M', 1, '1620',   100, 'B', '',     0, 0, '',     '',    0, 0, '',          0, '',     '',  '',  '');

INSERT INTO TIM (TABLA, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, CAMPO_IMP_01) VALUES
    ('PRORROGA', 1, 90, 66.67, ''), ('PRORROGA', 91, 540, 50, '1602');

INSERT INTO VSV (IDVARIABLE, DATO) VALUES
    ('Kvic:CtlProrroga', '90'), ('Kvic:PrcProrroga', '75'), ('Inc:CtrolMinimo', 'VSY'), ('Inc:AjusteMin', 'S');
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('1600', 'INE:PagaProLmt', 'C');

INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('IBC', '1690');
INSERT INTO ACU (EMPLEADO, TIPO_NOM, CLASE_NOM, CONCEPTO, FECHA, HORAS, VALOR) VALUES
    ('1006', 'QN', '01', '1690', '2026-02-15', 120,  960000),
    ('1006', 'QN', '01', '1690', '2026-02-28', 120, 1080000);

-- 4501 has been ill since December, and the second extension takes the chain past its 90th day. 4502 is on leave.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, DOCTO_IDENT, TIPO_NOM, CLASE_NOM, F_ANTIGUEDAD, F_ULT_SALAR, JORNADA, DPTO, CCOSTO, OFICIO, REL_LABORAL, NROCONTRATO, TIPO_COTIZANTE, CDGCIA) VALUES
    ('4501', 'Restrepo Gil', 'Álvaro',  '71104501', 'QN', '01', '2014-08-19', '2026-01-01', 'C', 'PRO', 'MANTEN', 'JEFE',     'LEY50', 'C-4501', '01', '01'),
    ('4502', 'Duque Salas',  'Natalia', '43104502', 'QN', '01', '2022-06-01', '2026-01-01', 'C', 'VEN', 'VENTAS', 'VENDEDOR', 'LEY50', 'C-4502', '01', '01');
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO) VALUES
    ('4501', '2026-01-01', 2400000, 'N'), ('4502', '2026-01-01', 1200000, 'N');
UPDATE EMP SET CNSHSL = (SELECT MAX(CNSHSL) FROM HSL WHERE HSL.EMPLEADO = EMP.EMPLEADO) WHERE EMPLEADO IN ('4501', '4502');

INSERT INTO INE (EMPLEADO, N_INCAPC, INCAPC, TIPO_I, ESTADO, F_INI, F_FIN, FINIR, FFINR, FECHA_ANT, ACUM_PAG, TIPO_NOM, CLASE_NOM) VALUES
    ('1002', 'E-77120', 'EG', 'N', '',  '2026-03-24', '2026-03-28', '2026-03-24', '2026-03-28', NULL,           0, 'QN', '01'),
    ('1006', 'R-10442', 'AT', 'N', '',  '2026-03-25', '2026-04-03', '2026-03-25', '2026-04-03', NULL,           0, 'QN', '01'),
    ('1007', 'E-77063', 'EG', 'H', '',  '2026-03-17', '2026-03-20', '2026-03-17', '2026-03-20', NULL,           0, 'QN', '01'),
    ('4501', 'E-70211', 'EG', 'H', '2', '2025-12-21', '2026-01-31', '2025-12-21', '2026-01-31', NULL,         336, 'QN', '01'),
    ('4501', 'E-73554', 'EG', 'P', '2', '2026-02-01', '2026-03-15', '2026-02-01', '2026-03-15', '2025-12-21', 344, 'QN', '01'),
    ('4501', 'E-76980', 'EG', 'P', '',  '2026-03-16', '2026-04-14', '2026-03-16', '2026-04-14', '2025-12-21',   0, 'QN', '01'),
    ('4502', 'M-20318', 'LM', 'N', '1', '2026-02-10', '2026-06-15', '2026-02-10', '2026-06-15', NULL,         272, 'QN', '01');
