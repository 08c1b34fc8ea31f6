-- Confecciones La Ceiba S.A.S., an invented garment maker in Medellín. The demo runs its fortnightly payroll QN/01
-- for the second half of March 2026. Each script here is plain SQL that both engines accept.

INSERT INTO TNM (TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES
    ('QN', 'Quincenal', 240, 8, 15),
    ('MS', 'Mensual',   240, 8, 30);

INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('01', 'Planta y oficinas'), ('02', 'Dirección');

INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES
    ('QN', '01', 'Quincenal de planta', 'C'),
    ('MS', '02', 'Mensual de dirección', 'C');

INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, DESCRIPCION, F_INI, F_FIN, F_DESDE, F_HASTA, MES_CONTABLE, ESTADO, CON_PER_01, CON_PER_02) VALUES
    ('QN', '01', '2026', '02', '1', 'Febrero, primera quincena', '2026-02-01', '2026-02-15', '2026-02-01', '2026-02-15', '02', 'C', 'S', ''),
    ('QN', '01', '2026', '02', '2', 'Febrero, segunda quincena', '2026-02-16', '2026-02-28', '2026-02-16', '2026-02-28', '02', 'C', '', 'S'),
    ('QN', '01', '2026', '03', '1', 'Marzo, primera quincena',   '2026-03-01', '2026-03-15', '2026-03-01', '2026-03-15', '03', 'C', 'S', ''),
    ('QN', '01', '2026', '03', '2', 'Marzo, segunda quincena',   '2026-03-16', '2026-03-30', '2026-03-16', '2026-03-31', '03', '',  '', 'S'),
    ('QN', '01', '2026', '04', '1', 'Abril, primera quincena',   '2026-04-01', '2026-04-15', '2026-04-01', '2026-04-15', '04', '',  'S', ''),
    ('QN', '01', '2026', '04', '2', 'Abril, segunda quincena',   '2026-04-16', '2026-04-30', '2026-04-16', '2026-04-30', '04', '',  '', 'S'),
    ('MS', '02', '2026', '03', '1', 'Marzo',                     '2026-03-01', '2026-03-30', '2026-03-01', '2026-03-31', '03', '',  'S', 'S'),
    ('MS', '02', '2026', '04', '1', 'Abril',                     '2026-04-01', '2026-04-30', '2026-04-01', '2026-04-30', '04', '',  'S', 'S');

INSERT INTO ENV (ENVIO, DESCRIPCION, AUTOMATICO) VALUES
    ('AH', 'Ahorros', 'S'),          ('AJ', 'Ajustes', 'S'),               ('AU', 'Ausencias', 'S'),
    ('AX', 'Auxilios', 'S'),         ('CA', 'Control de asistencia', 'S'), ('CE', 'Cesantías', 'S'),
    ('CO', 'Contratos por horas', 'S'), ('DE', 'Destajo', 'S'),            ('EM', 'Embargos', 'S'),
    ('HE', 'Horas extras', 'S'),     ('IM', 'Importación', 'S'),           ('IN', 'Incapacidades', 'S'),
    ('LD', 'Liquidaciones definitivas', 'S'), ('MA', 'Novedades manuales', 'N'), ('PE', 'Novedades pendientes', 'S'),
    ('PM', 'Primas', 'S'),           ('PR', 'Préstamos', 'S'),             ('RE', 'Reemplazos', 'S'),
    ('RT', 'Retroactivos', 'S'),     ('TI', 'Tiempos autorizados', 'S'),   ('TU', 'Turnos', 'S'),
    ('VA', 'Vacaciones', 'S');

INSERT INTO VSY (SAL_MIN_EMPR, SAL_MIN_CONV, FACT_PREST, CLASE_DIA, REL_SALIN, REL_CESNVO, CPTO_BAS, CPTO_RET, AGRUP_REDONDEO,
                 ENVIO_PREST, ENVIO_TURNO, ENVIO_DEST, ENVIO_CTLAS, ENVIO_VACAC, ENVIO_REEMP, ENVIO_EMB, ENVIO_KARDES,
                 ENVIO_CESANT, ENVIO_PRIMAS, ENVIO_INCAP, ENVIO_AUX, ENVIO_AUS, ENVIO_IMP, ENVIO_RET, ENVIO_VIN,
                 ENVIO_AJU, ENVIO_PEN, ENVIO_AHE, ENVIO_TIEMPOS, ENVIO_CONTRATOS)
VALUES (1800000, 1860000, 30, 'OR', 'INTEGRAL', 'LEY50', '1000', '1000', 'RED',
        'PR', 'TU', 'DE', 'CA', 'VA', 'RE', 'EM', 'HE', 'CE', 'PM', 'IN', 'AX', 'AU', 'IM', 'RT', 'LD',
        'AJ', 'PE', 'AH', 'TI', 'CO');

INSERT INTO ESSO (ANO, TABLA, VALOR) VALUES ('2025', 'SALARIOS', 1423500), ('2026', 'SALARIOS', 1750905);

INSERT INTO JOR (JORNADA, FACTOR) VALUES ('C', 1), ('P', 0.5);

INSERT INTO CPT (CONCEPTO, DESCRIPCION, DES_CORTA, TIPO, FACTOR) VALUES ('1000', 'Sueldo básico', 'Sueldo', '1', 1);
