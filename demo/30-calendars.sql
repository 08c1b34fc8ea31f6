-- Day classes: OR ordinary (the default), DO Sunday, FE public holiday. Monday 23 March 2026 is Saint Joseph's day.
INSERT INTO DNH (CLASE, FECHA, TIPDIA, IND_FEST) VALUES
    ('01', '2026-03-01', 'DO', 'N'), ('01', '2026-03-08', 'DO', 'N'), ('01', '2026-03-15', 'DO', 'N'),
    ('01', '2026-03-22', 'DO', 'N'), ('01', '2026-03-23', 'FE', 'S'), ('01', '2026-03-29', 'DO', 'N');

-- The validated clock file needs a class for every date that it names.
INSERT INTO DNT (CLASE, F_NOHABIL, CLASE_DIA) VALUES
    ('01', '2026-03-16', 'OR'), ('01', '2026-03-17', 'OR'), ('01', '2026-03-18', 'OR'), ('01', '2026-03-19', 'OR'),
    ('01', '2026-03-20', 'OR'), ('01', '2026-03-21', 'OR'), ('01', '2026-03-22', 'DO'), ('01', '2026-03-23', 'FE'),
    ('01', '2026-03-24', 'OR'), ('01', '2026-03-25', 'OR'), ('01', '2026-03-26', 'OR'), ('01', '2026-03-27', 'OR'),
    ('01', '2026-03-28', 'OR'), ('01', '2026-03-29', 'DO'), ('01', '2026-03-30', 'OR'), ('01', '2026-03-31', 'OR');

INSERT INTO TUR (TURNO, DESCRIPCION) VALUES ('T1', 'Mañana'), ('T2', 'Tarde'), ('T3', 'Noche');

INSERT INTO HOR (HORARIO, DESCRIPCION) VALUES ('PL', 'Planta'), ('PO', 'Portería'), ('FS', 'Refuerzo de fin de semana');

INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES
    ('1100', 'Horas ordinarias',            'Ordinarias',     '1', 1),
    ('1110', 'Recargo nocturno',            'Rec. nocturno',  '1', 0.35),
    ('1120', 'Trabajo dominical o festivo', 'Dominical',      '1', 1.8),
    ('1130', 'Horas extras diurnas',        'Extra diurna',   '1', 1.25),
    ('1140', 'Horas extras nocturnas',      'Extra nocturna', '1', 1.75);
