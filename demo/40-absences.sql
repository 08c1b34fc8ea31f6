INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1500', 'Licencia remunerada', 'Lic. remunerada', '1', 1),
    ('1501', 'Licencia no remunerada', 'Lic. no remunerada', '1', 0),
    ('1502', 'Licencia por luto', 'Luto', '1', 1),
    ('1503', 'Permiso sindical', 'Permiso sindical', '1', 1),
    ('1504', 'Compensación de permiso sindical', 'Comp. sindical', '1', 1),
    ('1510', 'Sueldo y comisiones pagados', 'Sueldo y comisiones', '1', 1);

INSERT INTO APT (AUSENCIA, DESCRIPCION, FORMA_PAGO, CONCEPTO, COMPENSADA, PORC_COMP_APL, CPTO_COMP_APL, RESTA_BASICO, HOR_BAS) VALUES
    ('LR', 'Licencia remunerada',    'B', '1500', 0,  0, '',     'S', 8),
    ('NR', 'Licencia no remunerada', 'N', '1501', 0,  0, '',     'S', 8),
    ('LU', 'Licencia por luto',      'P', '1502', 0,  0, '',     'S', 8),
    ('PS', 'Permiso sindical',       'B', '1503', 1, 25, '1504', 'N', 8);

-- Bereavement leave is paid at last month's average, commissions included.
INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('LUTO', '1510');
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('1502', 'ApeTipoProm', 'ACU'), ('1502', 'ApeAgrupProm', 'LUTO'), ('1502', 'ApeDivisorProm', '30');
INSERT INTO ACU (EMPLEADO, TIPO_NOM, CLASE_NOM, CONCEPTO, FECHA, HORAS, VALOR) VALUES
    ('1008', 'QN', '01', '1510', '2026-02-15', 120, 1500000),
    ('1008', 'QN', '01', '1510', '2026-02-28', 120, 1620000);

-- The licence of 1003 runs across her raise of the 21st.
INSERT INTO APE (N_AUSENCIA, EMPLEADO, AUSENCIA, F_INI, HORAS, ACUM_PAG, TIPO_NOM, CLASE_NOM) VALUES
    ('A-0101', '1001', 'LR', '2026-02-09',  8,  8, 'QN', '01'),
    ('A-0102', '1003', 'LR', '2026-03-19', 32,  0, 'QN', '01'),
    ('A-0103', '1004', 'NR', '2026-03-13', 48, 24, 'QN', '01'),
    ('A-0104', '1008', 'LU', '2026-03-23', 40,  0, 'QN', '01'),
    ('A-0105', '1009', 'PS', '2026-03-17', 16,  0, 'QN', '01'),
    ('A-0106', '2002', 'LR', '2026-03-05',  8,  0, 'MS', '02');
