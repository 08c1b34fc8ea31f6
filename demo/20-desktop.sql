-- Where the exchange file goes, and what Alt+F11 tells of each window.

INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Dezor:ExpNVN', 'NVZ.DAT'), ('Dezor:ImpNVN', 'NVZ.DAT');

INSERT INTO QRTAYU (TEMA, TEXTO) VALUES
    ('Dezor_Menu', 'Elija la nómina, el periodo y el envío, y luego la ventana.|La consola genera solo el envío elegido aquí.'),
    ('ztgen_WinNovedades', 'Genera las novedades de un envío para una nómina y un periodo.|Un envío se genera una sola vez: para repetirlo, extráigalo primero.'),
    ('Ztgen_ExtraENV', 'Borra las novedades y los totales de un envío, sin pedir confirmación.|Un envío manual no se puede volver a generar.'),
    ('Ztgen_ExpNVN', 'Agrega las novedades de un envío al archivo de intercambio.|Marque "Borrar Anteriror ?" para crear el archivo o empezarlo de nuevo.'),
    ('Ztgen_ImpNVN', 'Carga del archivo de intercambio las novedades de una nómina y un periodo.|El envío de destino debe estar vacío.'),
    ('ztgen_EnvioModulo', 'Muestra los módulos que se generan con el envío elegido, y permite asignarles otro.'),
    ('Dezor_Ver_VSV', 'Las variables que lee un proceso, con su valor y su valor por defecto.|"Cambio" es 1 cuando difieren.');
