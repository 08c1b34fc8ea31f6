INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO) VALUES
    ('5010', 'Embargo por alimentos', 'Emb. alimentos', '2'),
    ('5011', 'Embargo civil', 'Emb. civil', '2');

-- A civil court may seize only what exceeds the minimum salary.
INSERT INTO CVR (CONCEPTO, VARIABLE, VALOR) VALUES ('5011', 'Vlr_2', '875452.5');

INSERT INTO EBE (EMPLEADO, N_EMBARGO, CONCEPTO, F_INI, FORMA_D, VALOR, SLD_MXM, PAG_ACM, ESTADO, CONVENIO) VALUES
    ('1002', 'A1', '5010', '2025-06-01', 'P',     25,       0,       0, 'A', 'DOTACIONES'),
    ('1004', 'C1', '5011', '2025-10-16', 'V', 150000, 1580000, 1500000, 'A', ''),
    ('1007', 'C2', '5011', '2026-01-16', 'P',     20, 9000000,  979638, 'A', ''),
    ('1009', 'A2', '5010', '2024-03-01', 'D', 300000,       0,       0, 'A', ''),
    ('1009', 'C3', '5011', '2022-08-01', 'V', 120000, 2400000, 2400000, 'T', ''),
    ('2002', 'A3', '5010', '2025-02-01', 'P',     15,       0,       0, 'A', '');
