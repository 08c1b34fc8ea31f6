INSERT INTO PLT (POLITICA, DESCRIPCION, TIPOPLT, INTERFAZ) VALUES
    ('ONVCR',   'Un concepto para quienes cumplan los criterios', 'Tabla Generica', ''),
    ('ANTIGUE', 'Bonificación por antigüedad',                    'Tabla Generica', ''),
    ('CASINO',  'Consumos del casino',                            'Interfaz',       '%KVC%');

-- An absence from a flat file. With a file of that name in the working folder, the import criteria offer to delete it.
INSERT INTO APE (N_AUSENCIA, EMPLEADO, AUSENCIA, F_INI, HORAS, ACUM_PAG, TIPO_NOM, CLASE_NOM, MOTIVO) VALUES
    ('A-0107', '1005', 'LR', '2026-03-18', 4, 4, 'QN', '01', '.\Ausentismo01QN012026032.TXT');
