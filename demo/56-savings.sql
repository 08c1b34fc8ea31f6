INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1760', 'Devolución de ahorros',         'Dev. ahorros',   '1', 1),
    ('1761', 'Intereses de ahorros',          'Int. ahorros',   '1', 1),
    ('1762', 'Aporte de la empresa al fondo', 'Aporte empresa', '1', 1),
    ('5260', 'Ahorro navideño',               'Ahorro navidad', '2', 0),
    ('5261', 'Ahorro en el fondo mutuo',      'Fondo mutuo',    '2', 0);

INSERT INTO CHE (TIPO_AHORRO, DESCRIPCION, CPTO_DEV, CPTO_INT) VALUES
    ('NAV', 'Ahorro navideño', '1760', '1761'), ('FMI', 'Fondo mutuo de inversión', '1760', '1761');

-- A plan that is being refunded saves no more. The company matches the mutual fund's monthly savings.
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES
    ('5260', 'AheTpGen', 'E'), ('5261', 'AheTpGen', 'E'), ('5261', 'AHE:N_Con_Per', '2'),
    ('5261', 'AHE:CptEmpresa', '1762'), ('5261', 'AHE:Tope', '150000'), ('5261', 'AHE:Porcentaje', '50');

INSERT INTO AHE (EMPLEADO, CPTO, TIPO_AHORRO, N_AHORRO, F_INICIO, TIPO_CUOTA, VR_CUOTA, ACUMULADO, ESTADO, TASA) VALUES
    ('1001', '5260', 'NAV', 'AH-2601', '2026-01-01', 'X', 40000,  200000, 'A', 6),
    ('1002', '5260', 'NAV', 'AH-2602', '2026-01-01', '%',   500,  225000, 'A', 6),
    ('1006', '5260', 'NAV', 'AH-2603', '2026-01-01', 'X', 60000,  300000, 'D', 6),
    ('1007', '5261', 'FMI', 'AH-2104', '2021-02-01', 'H',     5, 9800000, 'A', 0);
