INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1720', 'Horas de instrucción',           'Instrucción', '1', 1),
    ('1721', 'Horas de preparación de cursos', 'Preparación', '1', 1);

INSERT INTO CAD (AGRUPACION, CONCEPTO, PORCENTAJE) VALUES ('INST', '1720', 75), ('INST', '1721', 25);

-- Two senior employees train the apprentices: one at her own salary, one at a rate of the contract's.
INSERT INTO ECNC (EMPLEADO, NROCONTRATO, F_VCMT_CONTR, HRS_CONTRATADAS, HRS_LIQUIDADAS, HORASXLIQ, AGRUPACION, TIPO_VALOR, VALOR, PAGAHORAS, DPTO, CCOSTO) VALUES
    ('1003', 'INS-26-01', '2026-06-30', 120, 48, 12, 'INST', '',        0, '1', 'ADM', 'ESCUELA'),
    ('1009', 'INS-26-02', '2026-04-30',  60, 52, 16, 'INST', 'P', 2400000, '1', 'ADM', 'ESCUELA');
