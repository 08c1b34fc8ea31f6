INSERT INTO VSV (IDVARIABLE, DESCRIPCION, TP_VARIABLE, DATO) VALUES
    ('Kvv:EnvioVac', 'Envios de Vacaciones', 'Alfanumerica', 'VA');

-- The demo's fortnight pays the time off of 1001, the days that 1007 takes in money, and both for 1009. 1006 has no
-- real dates yet, and 1002 was paid in February.
INSERT INTO VAC (EMPLEADO, ANO, CNS, IND_VAC, DIAS_VAC, F_SAL_P, F_REG_P, F_SAL_R, F_REG_R, DIAS_DIN, F_ID, F_FD, ESTADO, INDPER, ANOP, MESP, PRDP) VALUES
    ('1001', 2025, 1, '1', 15, '2026-04-06', '2026-04-23', '2026-04-06', '2026-04-23', 0, NULL,         NULL,         '',  '1', '2026', '03', '2'),
    ('1002', 2025, 1, '1',  6, '2026-02-16', '2026-02-23', '2026-02-16', '2026-02-23', 0, NULL,         NULL,         '1', '1', '2026', '02', '1'),
    ('1006', 2025, 1, '1', 15, '2026-04-13', '2026-04-30', NULL,         NULL,         0, NULL,         NULL,         '',  '1', '2026', '03', '2'),
    ('1007', 2025, 1, '',   0, NULL,         NULL,         NULL,         NULL,         7, '2026-03-24', '2026-03-30', '',  '1', '2026', '03', '2'),
    ('1009', 2024, 2, '1',  8, '2026-04-01', '2026-04-14', '2026-04-06', '2026-04-15', 7, '2026-04-15', '2026-04-21', '',  '1', '2026', '03', '2'),
    ('2002', 2025, 1, '1', 10, '2026-04-06', '2026-04-17', '2026-04-06', '2026-04-17', 0, NULL,         NULL,         '',  '1', '2026', '03', '1');

UPDATE VAC SET APELLIDO = (SELECT APELLIDO FROM EMP WHERE EMP.EMPLEADO = VAC.EMPLEADO),
               DPTO = (SELECT DPTO FROM EMP WHERE EMP.EMPLEADO = VAC.EMPLEADO);
