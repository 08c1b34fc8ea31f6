INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('1801', 'Cesantías anuales, régimen anterior', 'Cesantías ant.', '1'),
    ('1802', 'Intereses de cesantías, régimen anterior', 'Intereses ant.', '1'),
    ('1803', 'Cesantías parciales, régimen anterior', 'Ces. parcial ant.', '1'),
    ('1804', 'Intereses parciales, régimen anterior', 'Int. parcial ant.', '1'),
    ('1805', 'Cesantías anuales', 'Cesantías', '1'),
    ('1806', 'Intereses de cesantías', 'Intereses', '1'),
    ('1807', 'Cesantías parciales', 'Ces. parcial', '1'),
    ('1808', 'Intereses de cesantías parciales', 'Int. parcial', '1');

INSERT INTO PCE (CPTO_CES, CPTO_INT, CPTO_CES_PAR, CPTO_INT_PAR, CPTO_CESNVO, CPTO_INTNVO, CPTOCESPARNVO, CPTOINTPARNVO)
VALUES ('1801', '1802', '1803', '1804', '1805', '1806', '1807', '1808');

-- Two advances for housing, one consolidation that was paid in January, and one whose interest is still owed.
INSERT INTO CES (EMPLEADO, FECHA, VLR_CESANTIA, VLR_INTERES, VLR_CES_PAGO, VLR_INT_PAGO, ESTADO, TIPO) VALUES
    ('1001', '2025-12-30', 1680000, 201600, 1680000, 201600, '3', 'C'),
    ('1004', '2025-12-30', 1860000, 223200,       0, 223200, '2', 'C'),
    ('1007', '2026-03-20',  933333,  24889,  900000,  24000, '2', 'P'),
    ('1009', '2026-03-18', 8400000, 218400, 5000000, 130000, '2', 'P');
