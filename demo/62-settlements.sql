-- Sandra Patiño resigns on 25 March. Generating her settlement retires her and closes her affiliations.

INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1840', 'Cesantías definitivas', 'Ces. definitivas', '1'),
    ('1841', 'Intereses de cesantías definitivas', 'Int. definitivos', '1'),
    ('1842', 'Prima de servicios proporcional', 'Prima proporcional', '1'),
    ('1843', 'Vacaciones compensadas en dinero', 'Vac. en dinero', '1');

INSERT INTO LQE (CNS, EMPLEADO, F_RETIRO, ESTADO, PER_PRO_ACUM, PERIODO_LIQ, CDG_RETIRO, NROCONTRATO)
VALUES (1, '1010', '2026-03-25', '1', '2026032', '2026032', 'RV', 'C-1010');

INSERT INTO LQD (CNS_LQE, CONCEPTO, HORAS, VALOR) VALUES
    (1, '1840', 0, 425000), (1, '1841', 0, 12042), (1, '1842', 0, 425000), (1, '1843', 133, 997500);
UPDATE LQD SET EMPLEADO = '1010', F_RETIRO = '2026-03-25', BASE = 1800000, DPTO = 'PRO', CCOSTO = 'CORTE',
               OFICIO = 'OPERARIO', AREA = 'OPER', SUC_CIA = 'MEDELLIN', REL_LABORAL = 'LEY50';

UPDATE EMP SET SEXO = 'F', F_INGRESO = '2024-02-16', F_NACE = '1998-07-09', DIRECCION = 'Calle 45 # 52-18', CIUDAD = '05001'
WHERE EMPLEADO = '1010';

INSERT INTO FEM (EMPLEADO, FONDO) VALUES ('1010', 'F1');

INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Lqe:aplicaSegSoc', 'S');

INSERT INTO PSS (NOV_MES) SELECT '' WHERE NOT EXISTS (SELECT 1 FROM PSS);
UPDATE PSS SET NOV_RETIRO = 'RET', NOV_MES = 'MES';

INSERT INTO CAT (ANO, MES, F_INI, F_FIN, TIPO) VALUES
    ('2026', '03', '2026-03-01', '2026-03-31', 'I'), ('2026', '04', '2026-04-01', '2026-04-30', 'I');

INSERT INTO SER (SERVICIO, TIPO) VALUES ('SA', 'S'), ('PE', 'P'), ('RL', 'R') ON CONFLICT DO NOTHING;

INSERT INTO ESE (EMPLEADO, SERVICIO, DOCTO_IDENT, EMP_SS, CENTRO_TRABAJO, BASE) VALUES
    ('1010', 'SA', '43100010', 'EPS001', '',       1800000),
    ('1010', 'PE', '43100010', 'AFP001', '',       1800000),
    ('1010', 'RL', '43100010', 'ARL001', 'PLANTA', 1800000);
