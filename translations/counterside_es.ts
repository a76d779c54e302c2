<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ActivityModel</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Reason / reward</source>
        <translation>Motivo / recompensa</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Saldo posterior</translation>
    </message>
</context>
<context>
    <name>ActivityScreen</name>
    <message>
        <source>Activity</source>
        <translation>Actividad</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Earlier day</source>
        <translation>Día anterior</translation>
    </message>
    <message>
        <source>Later day</source>
        <translation>Día siguiente</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Changes of the day</source>
        <translation>Movimientos del día</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Revertir</translation>
    </message>
    <message>
        <source>Open Adjust points with the opposite change (Enter on the list)</source>
        <translation>Abrir «Ajustar puntos» con el movimiento contrario (Intro en la lista)</translation>
    </message>
    <message>
        <source>Cancel waiting change</source>
        <translation>Cancelar movimiento pendiente</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Print day</source>
        <translation>Imprimir día</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the activity journal: %1</source>
        <translation>No se pudo leer el registro de actividad: %1</translation>
    </message>
    <message>
        <source>Cancel the change of %1 points for %2? It will not be sent to the rewards service.</source>
        <translation>¿Cancelar el movimiento de %1 puntos de %2? No se enviará al servicio de recompensas.</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>Conservarlo</translation>
    </message>
    <message>
        <source>Cancel the change</source>
        <translation>Cancelar el movimiento</translation>
    </message>
    <message>
        <source>Change cancelled: it will not be sent.</source>
        <translation>Movimiento cancelado: no se enviará.</translation>
    </message>
    <message>
        <source>That change is no longer waiting: it has been sent.</source>
        <translation>Ese movimiento ya no está pendiente: ya se ha enviado.</translation>
    </message>
    <message>
        <source>Couldn&apos;t cancel the change: %1</source>
        <translation>No se pudo cancelar el movimiento: %1</translation>
    </message>
    <message>
        <source>Today, %1</source>
        <translation>Hoy, %1</translation>
    </message>
    <message>
        <source>No changes on this day.</source>
        <translation>No hay movimientos este día.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: no printer was found.</source>
        <translation>No se pudo imprimir el resumen del día: no se encontró ninguna impresora.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: %1</source>
        <translation>No se pudo imprimir el resumen del día: %1</translation>
    </message>
    <message>
        <source>Day slip printed.</source>
        <translation>Resumen del día impreso.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip. Check the receipt printer in Configure.</source>
        <translation>No se pudo imprimir el resumen del día. Revise la impresora de tickets en «Configurar».</translation>
    </message>
    <message>
        <source>activity-%1.csv</source>
        <translation>actividad-%1.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>Se ha guardado %1.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the CSV file: %1</source>
        <translation>No se pudo exportar el archivo CSV: %1</translation>
    </message>
    <message>
        <source>Reading the activity journal…</source>
        <translation>Leyendo el registro de actividad…</translation>
    </message>
</context>
<context>
    <name>ActivityTexts</name>
    <message>
        <source>%1 (%2)</source>
        <comment>customer name and identifier</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Enrolled</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Reward: %1</source>
        <translation>Recompensa: %1</translation>
    </message>
    <message>
        <source>Not known yet</source>
        <translation>Aún desconocido</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>Aplicado</translation>
    </message>
    <message>
        <source>Refused by the service</source>
        <translation>Rechazado por el servicio</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>No enviado</translation>
    </message>
    <message>
        <source>Unknown: the reply was lost</source>
        <translation>Desconocido: se perdió la respuesta</translation>
    </message>
    <message>
        <source>Applied (found by reading the balance back)</source>
        <translation>Aplicado (comprobado al releer el saldo)</translation>
    </message>
    <message>
        <source>Not applied (found by reading the balance back)</source>
        <translation>No aplicado (comprobado al releer el saldo)</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>Pendiente de envío</translation>
    </message>
    <message>
        <source>Cancelled before it was sent</source>
        <translation>Cancelado antes del envío</translation>
    </message>
    <message>
        <source>%1, reversed since</source>
        <comment>an outcome, then that the change was reversed</comment>
        <translation>%1, revertido después</translation>
    </message>
</context>
<context>
    <name>AdjustPointsScreen</name>
    <message>
        <source>Couldn&apos;t adjust points: </source>
        <translation>No se pudieron ajustar los puntos: </translation>
    </message>
    <message>
        <source>Adjust Points</source>
        <translation>Ajustar puntos</translation>
    </message>
    <message>
        <source>Send again anyway</source>
        <translation>Reenviar de todos modos</translation>
    </message>
    <message>
        <source>Send the change again although it may have been applied already</source>
        <translation>Volver a enviar el movimiento aunque quizá ya se haya aplicado</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change. Checking the balance…</source>
        <translation>Puede que el servicio de recompensas haya aplicado el movimiento. Comprobando el saldo…</translation>
    </message>
    <message>
        <source>Applied: the balance is now %1</source>
        <translation>Aplicado: el saldo es ahora %1</translation>
    </message>
    <message>
        <source>The rewards service has the change, but the activity journal could not be updated: %1</source>
        <translation>El servicio de recompensas tiene el movimiento, pero no se pudo actualizar el registro de actividad: %1</translation>
    </message>
    <message>
        <source>The reward was not redeemed: the rewards service still offers it. You can send it again.</source>
        <translation>La recompensa no se canjeó: el servicio de recompensas aún la ofrece. Puede volver a enviarla.</translation>
    </message>
    <message>
        <source>The change was not applied: the balance is still %1. You can send it again.</source>
        <translation>El movimiento no se aplicó: el saldo sigue siendo %1. Puede volver a enviarlo.</translation>
    </message>
    <message>
        <source>The rewards service may have redeemed the reward.</source>
        <translation>Puede que el servicio de recompensas haya canjeado la recompensa.</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change.</source>
        <translation>Puede que el servicio de recompensas haya aplicado el movimiento.</translation>
    </message>
    <message>
        <source>The balance now reads %1, which is neither the balance before the change nor the balance after it.</source>
        <translation>El saldo indica ahora %1, que no es ni el saldo anterior al movimiento ni el posterior.</translation>
    </message>
    <message>
        <source>The balance could not be read back: %1.</source>
        <translation>No se pudo volver a leer el saldo: %1.</translation>
    </message>
    <message>
        <source>Check the customer&apos;s account before you send it again with &quot;Send again anyway&quot;.</source>
        <translation>Revise la cuenta del cliente antes de volver a enviarlo con «Reenviar de todos modos».</translation>
    </message>
    <message>
        <source>The change was not sent. It can be kept and sent as soon as the rewards service answers again.</source>
        <translation>El movimiento no se envió. Puede guardarse y enviarse en cuanto el servicio de recompensas vuelva a responder.</translation>
    </message>
    <message>
        <source>Send later</source>
        <translation>Enviar más tarde</translation>
    </message>
    <message>
        <source>Kept: the change goes out as soon as the rewards service answers again.</source>
        <translation>Guardado: el movimiento se enviará en cuanto el servicio de recompensas vuelva a responder.</translation>
    </message>
    <message>
        <source>Adjusting points</source>
        <translation>Ajustando puntos</translation>
    </message>
    <message>
        <source>Switch between adding and removing points</source>
        <translation>Cambiar entre sumar y restar puntos</translation>
    </message>
    <message>
        <source>Add points, click to remove</source>
        <translation>Sumar puntos; pulse para restar</translation>
    </message>
    <message>
        <source>Remove points, click to add</source>
        <translation>Restar puntos; pulse para sumar</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Sumar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Restar</translation>
    </message>
</context>
<context>
    <name>AppEntry</name>
    <message>
        <source>Tally Grove Rewards cannot start.</source>
        <translation>Tally Grove Rewards no puede iniciarse.</translation>
    </message>
</context>
<context>
    <name>AppStartPage</name>
    <message>
        <source>Initializing...</source>
        <translation>Iniciando...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Próximo intento</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Validating credentials...</source>
        <translation>Validando credenciales...</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Can&apos;t reach the rewards service</source>
        <translation>No se puede conectar con el servicio de recompensas</translation>
    </message>
    <message>
        <source>Registration required</source>
        <translation>Es necesario registrarse</translation>
    </message>
    <message numerus="yes">
        <source>Trying again in %Ln second(s)</source>
        <translation>
            <numerusform>Reintentando en %Ln segundo</numerusform>
            <numerusform>Reintentando en %Ln segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApprovalDialog</name>
    <message>
        <source>Manager approval</source>
        <translation>Aprobación del encargado</translation>
    </message>
    <message>
        <source>A manager approves it with their passcode.</source>
        <translation>Un encargado lo aprueba con su código.</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Encargado</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Aprobar</translation>
    </message>
    <message>
        <source>No active manager is set up on this workstation.</source>
        <translation>No hay ningún encargado activo en este puesto.</translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>No se pudo comprobar el código: </translation>
    </message>
</context>
<context>
    <name>CashiersPanel</name>
    <message>
        <source>Cashiers sign in with a passcode</source>
        <translation>Los cajeros inician sesión con un código</translation>
    </message>
    <message>
        <source>Without a manager, a cashier may change at most:</source>
        <translation>Sin un encargado, un cajero puede cambiar como máximo:</translation>
    </message>
    <message>
        <source>Points added in one change</source>
        <translation>Puntos sumados en un movimiento</translation>
    </message>
    <message>
        <source>Points added in a day</source>
        <translation>Puntos sumados en un día</translation>
    </message>
    <message>
        <source>Points removed in one change</source>
        <translation>Puntos restados en un movimiento</translation>
    </message>
    <message>
        <source>Points removed in a day</source>
        <translation>Puntos restados en un día</translation>
    </message>
    <message>
        <source>Lock after this many minutes without use</source>
        <translation>Bloquear tras estos minutos sin uso</translation>
    </message>
    <message>
        <source>People…</source>
        <translation>Personas…</translation>
    </message>
    <message>
        <source>People who sign in</source>
        <translation>Personas que inician sesión</translation>
    </message>
    <message>
        <source>Everyone signs in at the counter. What a cashier may not do alone needs a manager&apos;s passcode.</source>
        <translation>Todos inician sesión en el mostrador. Lo que un cajero no puede hacer solo necesita el código de un encargado.</translation>
    </message>
    <message>
        <source>Off: nobody signs in, and everyone at the counter may do everything.</source>
        <translation>Desactivado: nadie inicia sesión y cualquiera en el mostrador puede hacerlo todo.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in could not be read: </source>
        <translation>No se pudo leer el inicio de sesión de los cajeros: </translation>
    </message>
    <message>
        <source>Turn cashiers&apos; sign-in off.</source>
        <translation>Desactivar el inicio de sesión de los cajeros.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in was not turned off: </source>
        <translation>No se desactivó el inicio de sesión de los cajeros: </translation>
    </message>
</context>
<context>
    <name>ConfigureScreen</name>
    <message>
        <source>Error loading configuration: </source>
        <translation>Error al cargar la configuración: </translation>
    </message>
    <message>
        <source>Error refreshing printers: </source>
        <translation>Error al actualizar las impresoras: </translation>
    </message>
    <message>
        <source>Error saving configuration: </source>
        <translation>Error al guardar la configuración: </translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Enable Payments</source>
        <translation>Activar pagos</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Integración</translation>
    </message>
    <message>
        <source>Receipt Printer</source>
        <translation>Impresora de tickets</translation>
    </message>
    <message>
        <source>Refresh printer list</source>
        <translation>Actualizar lista de impresoras</translation>
    </message>
    <message>
        <source>Select a printer</source>
        <translation>Seleccione una impresora</translation>
    </message>
    <message>
        <source>No printers found. Make sure your printer is connected.</source>
        <translation>No se encontraron impresoras. Compruebe que la impresora esté conectada.</translation>
    </message>
    <message>
        <source>Keep the activity journal for</source>
        <translation>Conservar el registro de actividad durante</translation>
    </message>
    <message>
        <source>A number of days</source>
        <translation>Un número de días</translation>
    </message>
    <message>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Load the configuration again</source>
        <translation>Volver a cargar la configuración</translation>
    </message>
    <message>
        <source>No longer offered by the service</source>
        <translation>El servicio ya no la ofrece</translation>
    </message>
    <message>
        <source>Selected before the list was refreshed</source>
        <translation>Seleccionada antes de actualizar la lista</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Idioma del sistema</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
</context>
<context>
    <name>Customer</name>
    <message>
        <source>No devices</source>
        <translation>Sin dispositivos</translation>
    </message>
    <message numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n dispositivo</numerusform>
            <numerusform>%n dispositivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No phone</source>
        <translation>Sin teléfono</translation>
    </message>
    <message>
        <source>No email</source>
        <translation>Sin correo</translation>
    </message>
    <message>
        <source>No birthdate</source>
        <translation>Sin fecha de nacimiento</translation>
    </message>
</context>
<context>
    <name>DayCsv</name>
    <message>
        <source>Adjustment</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Redemption</source>
        <translation>Canje</translation>
    </message>
    <message>
        <source>Enrollment</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Customer ID</source>
        <translation>ID de cliente</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Recompensa</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Balance before</source>
        <translation>Saldo anterior</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Saldo posterior</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Points added</source>
        <translation>Puntos sumados</translation>
    </message>
    <message>
        <source>Points removed</source>
        <translation>Puntos restados</translation>
    </message>
    <message>
        <source>Rewards redeemed</source>
        <translation>Recompensas canjeadas</translation>
    </message>
    <message>
        <source>Customers enrolled</source>
        <translation>Clientes dados de alta</translation>
    </message>
    <message>
        <source>Changes still unknown</source>
        <translation>Movimientos sin confirmar</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>Pendientes de envío</translation>
    </message>
    <message>
        <source>Day slip</source>
        <translation>Resumen del día</translation>
    </message>
    <message>
        <source>No changes on this day</source>
        <translation>No hay movimientos este día</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>Movimientos: %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Impreso el %1</translation>
    </message>
    <message>
        <source>%1; balance after: %2</source>
        <translation>%1; saldo posterior: %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) may or may not have been applied. Load each of these customers to find out.</source>
        <translation>
            <numerusform>Puede que %Ln movimiento se haya aplicado o no. Cargue su cliente para saberlo.</numerusform>
            <numerusform>Puede que %Ln movimientos se hayan aplicado o no. Cargue cada uno de estos clientes para saberlo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaySlip</name>
    <message>
        <source>Day slip</source>
        <translation>Resumen del día</translation>
    </message>
</context>
<context>
    <name>DayTotalsPanel</name>
    <message>
        <source>Totals of the day</source>
        <translation>Totales del día</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a figure and its value</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Endpoints</name>
    <message>
        <source>TALLYGROVE_REQUEST_TIMEOUT_MS must be a whole number of milliseconds, %1 or more, not &quot;%2&quot;</source>
        <translation>TALLYGROVE_REQUEST_TIMEOUT_MS debe ser un número entero de milisegundos, %1 o más, no «%2»</translation>
    </message>
</context>
<context>
    <name>EnrollmentCodeDialog</name>
    <message>
        <source>Enrollment Code</source>
        <translation>Código de alta</translation>
    </message>
    <message>
        <source>YOUR ENROLLMENT CODE:</source>
        <translation>SU CÓDIGO DE ALTA:</translation>
    </message>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Escanee este código con la app móvil para completar el alta</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>CERRAR</translation>
    </message>
</context>
<context>
    <name>EnrollmentReceipt</name>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Escanee este código con la app móvil para completar el alta</translation>
    </message>
    <message>
        <source>Thank you for enrolling!</source>
        <translation>¡Gracias por darse de alta!</translation>
    </message>
</context>
<context>
    <name>HttpResponse</name>
    <message>
        <source>The connection was closed before the reply was complete</source>
        <translation>La conexión se cerró antes de completarse la respuesta</translation>
    </message>
    <message>
        <source>The reply is not an HTTP response</source>
        <translation>La respuesta no es una respuesta HTTP</translation>
    </message>
    <message>
        <source>The reply&apos;s header is too large</source>
        <translation>La cabecera de la respuesta es demasiado grande</translation>
    </message>
    <message>
        <source>The reply&apos;s chunked body is not valid</source>
        <translation>El cuerpo fragmentado (chunked) de la respuesta no es válido</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length is not valid</source>
        <translation>El Content-Length de la respuesta no es válido</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length values disagree</source>
        <translation>Los valores Content-Length de la respuesta no coinciden</translation>
    </message>
    <message>
        <source>The reply is too large</source>
        <translation>La respuesta es demasiado grande</translation>
    </message>
</context>
<context>
    <name>HttpsTransaction</name>
    <message>
        <source>Connection refused</source>
        <translation>Conexión rechazada</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Servidor no encontrado</translation>
    </message>
    <message>
        <source>Secure connection failed: %1</source>
        <translation>Error en la conexión segura: %1</translation>
    </message>
    <message>
        <source>No reply within %1 seconds</source>
        <translation>Sin respuesta en %1 segundos</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>the name of the language translated into, in itself</comment>
        <translation>Español</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>entry %1 is not in a form this version can read</source>
        <translation>la entrada %1 tiene un formato que esta versión no puede leer</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>el sistema no indica ninguna carpeta para los datos de aplicaciones</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>no se puede usar su registro de escritura anticipada</translation>
    </message>
    <message>
        <source>Only an addition of points can be kept to be sent later.</source>
        <translation>Solo una suma de puntos puede guardarse para enviarla más tarde.</translation>
    </message>
    <message>
        <source>Change %1 cannot be reversed: it was not applied, or it is already reversed.</source>
        <translation>El movimiento %1 no se puede revertir: no se aplicó o ya está revertido.</translation>
    </message>
    <message>
        <source>it has no entry %1</source>
        <translation>no tiene la entrada %1</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>no se pudo crear su carpeta</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>ya hay una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>no se pudo hacer privado %1</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>lo escribió una versión más reciente (%1)</translation>
    </message>
    <message>
        <source>Could not open the activity journal %1: %2</source>
        <translation>No se pudo abrir el registro de actividad %1: %2</translation>
    </message>
    <message>
        <source>Could not read or write the activity journal %1: %2</source>
        <translation>No se pudo leer o escribir el registro de actividad %1: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tally Grove</source>
        <translation>Tally Grove</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Enrolling</source>
        <translation>Dando de alta</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texto de búsqueda</translation>
    </message>
    <message>
        <source>Refresh from POS</source>
        <translation>Actualizar desde el TPV</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Productos</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Adjust points</source>
        <translation>Ajustar puntos</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>Recompensas</translation>
    </message>
    <message>
        <source>ENROLL</source>
        <translation>ALTA</translation>
    </message>
    <message>
        <source>Enrol this customer</source>
        <translation>Dar de alta a este cliente</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>No rewards available</source>
        <translation>No hay recompensas disponibles</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Sin actividad reciente</translation>
    </message>
    <message>
        <source>The activity journal cannot be used: </source>
        <translation>No se puede usar el registro de actividad: </translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: %1</source>
        <translation>No se pudo revertir el movimiento: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: the customer no longer has a rewards account.</source>
        <translation>No se pudo revertir el movimiento: el cliente ya no tiene cuenta de recompensas.</translation>
    </message>
    <message>
        <source>The rewards service may have enrolled the customer. Checking…</source>
        <translation>Puede que el servicio de recompensas haya dado de alta al cliente. Comprobando…</translation>
    </message>
    <message>
        <source>Enrollment may have succeeded: the rewards service&apos;s reply was lost (%1), and the customer could not be checked: %2. Load the customer again before you enroll again.</source>
        <translation>Puede que el alta se haya completado: se perdió la respuesta del servicio de recompensas (%1) y no se pudo comprobar el cliente: %2. Vuelva a cargar el cliente antes de darlo de alta de nuevo.</translation>
    </message>
    <message>
        <source>Enrollment failed: the rewards service&apos;s reply was lost, and the customer is still not a member. You can enroll again.</source>
        <translation>Error en el alta: se perdió la respuesta del servicio de recompensas y el cliente sigue sin ser socio. Puede volver a darlo de alta.</translation>
    </message>
    <message>
        <source>The customer is enrolled, but the enrollment code was lost with the rewards service&apos;s reply and cannot be printed. The customer collects points at this counter as a member; for the mobile app, ask the rewards programme&apos;s support to send the customer a new code.</source>
        <translation>El cliente está dado de alta, pero el código de alta se perdió con la respuesta del servicio de recompensas y no se puede imprimir. El cliente acumula puntos en este mostrador como socio; para la app móvil, pida al soporte del programa de recompensas que le envíe un código nuevo.</translation>
    </message>
    <message>
        <source>the enrollment of %1</source>
        <translation>el alta de %1</translation>
    </message>
    <message>
        <source>the redemption of %1</source>
        <translation>el canje de %1</translation>
    </message>
    <message>
        <source>%1 points (%2) of %3</source>
        <translation>%1 puntos (%2) del %3</translation>
    </message>
    <message>
        <source>A change whose reply was lost was applied: %1.</source>
        <translation>Se aplicó un movimiento cuya respuesta se perdió: %1.</translation>
    </message>
    <message>
        <source>A change whose reply was lost was not applied: %1.</source>
        <translation>No se aplicó un movimiento cuya respuesta se perdió: %1.</translation>
    </message>
    <message>
        <source>Changes of this customer whose outcome is still unknown: %1. See Activity.</source>
        <translation>Movimientos de este cliente con resultado aún desconocido: %1. Consulte «Actividad».</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? You will need to reconfigure the app to use it again.</source>
        <translation>¿Seguro que desea cerrar sesión? Tendrá que volver a configurar la aplicación para usarla de nuevo.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>CERRAR SESIÓN</translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer data: </source>
        <translation>No se pudieron cargar los datos del cliente: </translation>
    </message>
    <message>
        <source>Could not load customer data: </source>
        <translation>No se pudieron cargar los datos del cliente: </translation>
    </message>
    <message>
        <source>Enrollment successful. Code printed.</source>
        <translation>Alta completada. Código impreso.</translation>
    </message>
    <message>
        <source>Enrollment successful. Could not print code: </source>
        <translation>Alta completada. No se pudo imprimir el código: </translation>
    </message>
    <message>
        <source>Enrollment failed: </source>
        <translation>Error en el alta: </translation>
    </message>
    <message>
        <source>Error loading customer data: </source>
        <translation>Error al cargar los datos del cliente: </translation>
    </message>
    <message>
        <source>Error loading rewards: </source>
        <translation>Error al cargar las recompensas: </translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer information: </source>
        <translation>No se pudo cargar la información del cliente: </translation>
    </message>
    <message>
        <source>Payment screen would open here</source>
        <translation>Aquí se abriría la pantalla de pago</translation>
    </message>
    <message>
        <source>Payment history screen would open here</source>
        <translation>Aquí se abriría la pantalla del historial de pagos</translation>
    </message>
    <message>
        <source>Confirm payment screen would open here</source>
        <translation>Aquí se abriría la pantalla de confirmación de pago</translation>
    </message>
    <message>
        <source>Error during logout: </source>
        <translation>Error al cerrar sesión: </translation>
    </message>
    <message>
        <source>Couldn&apos;t start the till link: </source>
        <translation>No se pudo iniciar la conexión con el TPV: </translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln punto</numerusform>
            <numerusform>%Ln puntos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>PaymentButton</name>
    <message>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
</context>
<context>
    <name>PeopleScreen</name>
    <message>
        <source>People</source>
        <translation>Personas</translation>
    </message>
    <message>
        <source>People who sign in at this workstation</source>
        <translation>Personas que inician sesión en este puesto</translation>
    </message>
    <message>
        <source>Add a person</source>
        <translation>Añadir una persona</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Nuevo código</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (%2, inactive)</source>
        <translation>%1 (%2, inactivo)</translation>
    </message>
    <message>
        <source>Make cashier</source>
        <translation>Hacer cajero</translation>
    </message>
    <message>
        <source>Make manager</source>
        <translation>Hacer encargado</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>No se pudieron leer las personas: </translation>
    </message>
    <message>
        <source>Only a manager can change the people.</source>
        <translation>Solo un encargado puede cambiar las personas.</translation>
    </message>
    <message>
        <source>%1 has a new passcode.</source>
        <translation>%1 tiene un nuevo código.</translation>
    </message>
</context>
<context>
    <name>PersonDialog</name>
    <message>
        <source>Add a person</source>
        <translation>Añadir una persona</translation>
    </message>
    <message>
        <source>Turn on cashiers&apos; sign-in</source>
        <translation>Activar el inicio de sesión de los cajeros</translation>
    </message>
    <message>
        <source>Name the first manager and set their passcode. From now on everyone signs in at the counter, and what a cashier may not do alone needs a manager.</source>
        <translation>Indique el primer encargado y su código. A partir de ahora todos inician sesión en el mostrador, y lo que un cajero no puede hacer solo necesita a un encargado.</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Cambiar el nombre de %1</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>New passcode for %1</source>
        <translation>Nuevo código para %1</translation>
    </message>
    <message>
        <source>Set passcode</source>
        <translation>Establecer código</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Passcode (at least 6 digits)</source>
        <translation>Código (al menos 6 dígitos)</translation>
    </message>
    <message>
        <source>Passcode again</source>
        <translation>Repita el código</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Una persona necesita un nombre.</translation>
    </message>
</context>
<context>
    <name>PointsDisplay</name>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Points balance</source>
        <translation>Saldo de puntos</translation>
    </message>
</context>
<context>
    <name>PreferencesStore</name>
    <message>
        <source>No preferences store is available</source>
        <translation>No hay ningún almacén de preferencias disponible</translation>
    </message>
    <message>
        <source>Could not save the settings in %1</source>
        <translation>No se pudo guardar la configuración en %1</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>Printing receipt...</source>
        <translation>Imprimiendo ticket...</translation>
    </message>
    <message>
        <source>If this appears instead of your receipt,</source>
        <translation>Si ve esto en lugar de su ticket,</translation>
    </message>
    <message>
        <source>your printer may not support direct ESC/POS commands.</source>
        <translation>puede que su impresora no admita comandos ESC/POS directos.</translation>
    </message>
    <message>
        <source>Please check printer settings and compatibility.</source>
        <translation>Revise la configuración y la compatibilidad de la impresora.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Default System Printer</source>
        <translation>Impresora predeterminada del sistema</translation>
    </message>
    <message>
        <source>Printer not found: </source>
        <translation>Impresora no encontrada: </translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>no receipt printer profile is named &quot;%1&quot;</source>
        <translation>ningún perfil de impresora de tickets se llama «%1»</translation>
    </message>
    <message>
        <source>the printing system at %1 cannot be reached</source>
        <translation>no se puede acceder al sistema de impresión en %1</translation>
    </message>
    <message>
        <source>the printers cannot be listed: %1</source>
        <translation>no se pueden enumerar las impresoras: %1</translation>
    </message>
    <message>
        <source>the printer %1 does not exist</source>
        <translation>la impresora %1 no existe</translation>
    </message>
    <message>
        <source>the printer %1 cannot be queried: %2</source>
        <translation>no se puede consultar la impresora %1: %2</translation>
    </message>
    <message>
        <source>the state of job %1 cannot be read: %2</source>
        <translation>no se puede leer el estado del trabajo de impresión %1: %2</translation>
    </message>
    <message>
        <source>the printer refused the job: %1</source>
        <translation>la impresora rechazó el trabajo: %1</translation>
    </message>
    <message>
        <source>the document could not be sent to the printer: %1</source>
        <translation>no se pudo enviar el documento a la impresora: %1</translation>
    </message>
    <message>
        <source>the printing system could not be loaded: %1</source>
        <translation>no se pudo cargar el sistema de impresión: %1</translation>
    </message>
    <message>
        <source>the character at position %L1 is not in the receipt printer&apos;s table</source>
        <translation>el carácter de la posición %L1 no está en la tabla de la impresora de tickets</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; have no Windows-1252 table</source>
        <translation>las impresoras de tickets del perfil «%1» no tienen la tabla Windows-1252</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; cannot print QR codes</source>
        <translation>las impresoras de tickets del perfil «%1» no pueden imprimir códigos QR</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) are too many for a receipt printer&apos;s QR code</source>
        <translation>
            <numerusform>%Ln byte es demasiado para el código QR de una impresora de tickets</numerusform>
            <numerusform>%Ln bytes son demasiados para el código QR de una impresora de tickets</numerusform>
        </translation>
    </message>
    <message>
        <source>an empty image cannot be placed</source>
        <translation>no se puede colocar una imagen vacía</translation>
    </message>
    <message>
        <source>the PDF library failed with error 0x%1 (detail %2)</source>
        <translation>la biblioteca PDF falló con el error 0x%1 (detalle %2)</translation>
    </message>
    <message>
        <source>the PDF library cannot start a document</source>
        <translation>la biblioteca PDF no puede empezar un documento</translation>
    </message>
    <message>
        <source>the PDF library has no encoding %1</source>
        <translation>la biblioteca PDF no tiene la codificación %1</translation>
    </message>
    <message>
        <source>the PDF library has no standard Helvetica fonts</source>
        <translation>la biblioteca PDF no tiene las fuentes Helvetica estándar</translation>
    </message>
    <message>
        <source>text was drawn before a page was added</source>
        <translation>se dibujó texto antes de añadir una página</translation>
    </message>
    <message>
        <source>an image was drawn before a page was added</source>
        <translation>se dibujó una imagen antes de añadir una página</translation>
    </message>
    <message>
        <source>an image could not be written as PNG</source>
        <translation>no se pudo escribir una imagen como PNG</translation>
    </message>
    <message>
        <source>an image could not be read from its PNG data</source>
        <translation>no se pudo leer una imagen a partir de sus datos PNG</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) do not fit in a QR code</source>
        <translation>
            <numerusform>%Ln byte no cabe en un código QR</numerusform>
            <numerusform>%Ln bytes no caben en un código QR</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The till link starts when the settings are saved.</source>
        <translation>La conexión con el TPV se inicia al guardar la configuración.</translation>
    </message>
    <message>
        <source>The till link listens on %1 until the settings are saved.</source>
        <translation>La conexión con el TPV escucha en %1 hasta que se guarde la configuración.</translation>
    </message>
    <message>
        <source>A till called %1.</source>
        <translation>Un TPV se conectó %1.</translation>
    </message>
    <message>
        <source>No till has called in the last minute.</source>
        <translation>Ningún TPV se ha conectado en el último minuto.</translation>
    </message>
    <message>
        <source>A call without the right token was refused %1.</source>
        <translation>Se rechazó una conexión sin el token correcto %1.</translation>
    </message>
    <message>
        <source>QR code of the enrollment</source>
        <translation>Código QR del alta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Cumpleaños</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Open the list of choices</source>
        <translation>Abrir la lista de opciones</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s) ago</source>
        <translation>
            <numerusform>hace %Ln segundo</numerusform>
            <numerusform>hace %Ln segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program is using port %1: the till link tries it again every %Ln second(s), and listens on it once it is free.</source>
        <translation>
            <numerusform>Otro programa está usando el puerto %1: la conexión con el TPV lo vuelve a intentar cada %Ln segundo y lo ocupa en cuanto quede libre.</numerusform>
            <numerusform>Otro programa está usando el puerto %1: la conexión con el TPV lo vuelve a intentar cada %Ln segundos y lo ocupa en cuanto quede libre.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryScreen</name>
    <message>
        <source>Set up a manager again</source>
        <translation>Volver a configurar un encargado</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>To set up a manager again, prove that you own this shop&apos;s rewards account: sign in with the merchant&apos;s dashboard e-mail and password. This registers the workstation with the rewards service again.</source>
        <translation>Para volver a configurar un encargado, demuestre que la cuenta de recompensas de esta tienda es suya: inicie sesión con el correo electrónico y la contraseña del panel del comercio. Así el puesto se registra de nuevo en el servicio de recompensas.</translation>
    </message>
    <message>
        <source>Dashboard e-mail</source>
        <translation>Correo electrónico del panel</translation>
    </message>
    <message>
        <source>Dashboard password</source>
        <translation>Contraseña del panel</translation>
    </message>
    <message>
        <source>Register again</source>
        <translation>Registrar de nuevo</translation>
    </message>
    <message>
        <source>Register the workstation again</source>
        <translation>Registrar de nuevo el puesto</translation>
    </message>
    <message>
        <source>The account is yours. Name the manager, an existing one or someone new, and set a new passcode of at least 6 digits.</source>
        <translation>La cuenta es suya. Indique el encargado, uno existente o uno nuevo, y establezca un nuevo código de al menos 6 dígitos.</translation>
    </message>
    <message>
        <source>Manager&apos;s name</source>
        <translation>Nombre del encargado</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Nuevo código</translation>
    </message>
    <message>
        <source>New passcode again</source>
        <translation>Repita el nuevo código</translation>
    </message>
    <message>
        <source>Set passcode and sign in</source>
        <translation>Establecer código e iniciar sesión</translation>
    </message>
    <message>
        <source>The rewards service may have registered the workstation, but its reply was lost (%1). Register again: a new registration replaces the lost one.</source>
        <translation>Puede que el servicio de recompensas haya registrado el puesto, pero se perdió su respuesta (%1). Vuelva a registrarlo: un nuevo registro sustituye al perdido.</translation>
    </message>
    <message>
        <source>Not accepted: </source>
        <translation>No aceptado: </translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Register</source>
        <translation>Registrar</translation>
    </message>
    <message>
        <source>Registering</source>
        <translation>Registrando</translation>
    </message>
    <message>
        <source>System Description</source>
        <translation>Descripción del sistema</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Registration failed</source>
        <translation>Error en el registro</translation>
    </message>
    <message>
        <source>Error during registration: the rewards service may have registered this workstation, but its reply was lost (%1). Register again: a new registration of this workstation replaces the lost one.</source>
        <translation>Error durante el registro: puede que el servicio de recompensas haya registrado este puesto, pero se perdió su respuesta (%1). Vuelva a registrarlo: un nuevo registro de este puesto sustituye al perdido.</translation>
    </message>
    <message>
        <source>Error during registration: </source>
        <translation>Error durante el registro: </translation>
    </message>
</context>
<context>
    <name>RewardRow</name>
    <message>
        <source>expires in %1</source>
        <translation>caduca en %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln punto</numerusform>
            <numerusform>%Ln puntos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>hours a reward has left</comment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1d</source>
        <comment>days a reward has left</comment>
        <translation>%1 d</translation>
    </message>
</context>
<context>
    <name>ScreenFrame</name>
    <message>
        <source>Back</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%Ln pt(s)</source>
        <translation>
            <numerusform>%Ln pto.</numerusform>
            <numerusform>%Ln ptos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>Search Customer</source>
        <translation>Buscar cliente</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texto de búsqueda</translation>
    </message>
    <message>
        <source>Search message</source>
        <translation>Mensaje de búsqueda</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Resultados de búsqueda</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>No se encontraron resultados</translation>
    </message>
    <message>
        <source>Error performing search: </source>
        <translation>Error al buscar: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
    </message>
</context>
<context>
    <name>ServiceExchange</name>
    <message>
        <source>The rewards service may have applied the change, but a gateway answered %1 to %2</source>
        <translation>Puede que el servicio de recompensas haya aplicado el movimiento, pero una pasarela respondió %1 a %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply to %1 is not as expected: %2</source>
        <translation>La respuesta del servicio de recompensas a %1 no es la esperada: %2</translation>
    </message>
    <message>
        <source>The rewards service address is not an https address: %1</source>
        <translation>La dirección del servicio de recompensas no es una dirección https: %1</translation>
    </message>
    <message>
        <source>The certificate authority file %1 holds no PEM certificate</source>
        <translation>El archivo de autoridad de certificación %1 no contiene ningún certificado PEM</translation>
    </message>
    <message>
        <source>Could not reach the rewards service (%1): %2</source>
        <translation>No se pudo conectar con el servicio de recompensas (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply was lost (%1): %2</source>
        <translation>Se perdió la respuesta del servicio de recompensas (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change, but its reply was lost (%1): %2</source>
        <translation>Puede que el servicio de recompensas haya aplicado el movimiento, pero se perdió su respuesta (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is nested more than %1 levels deep (%2)</source>
        <translation>La respuesta del servicio de recompensas tiene más de %1 niveles de anidamiento (%2)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not JSON (%1)</source>
        <translation>La respuesta del servicio de recompensas no es JSON (%1)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not valid %1 text</source>
        <translation>La respuesta del servicio de recompensas no es texto %1 válido</translation>
    </message>
    <message>
        <source>The %1 is not a JSON object</source>
        <translation>«%1» no es un objeto JSON</translation>
    </message>
</context>
<context>
    <name>SideDrawer</name>
    <message>
        <source>Side menu</source>
        <translation>Menú lateral</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <source>Confirm Payment</source>
        <translation>Confirmar pago</translation>
    </message>
    <message>
        <source>Enrollment Code</source>
        <translation>Código de alta</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Actividad</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Tally Grove</source>
        <translation>Tally Grove</translation>
    </message>
</context>
<context>
    <name>SignInScreen</name>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Checking the passcode</source>
        <translation>Comprobando el código</translation>
    </message>
    <message>
        <source>Who is at the counter?</source>
        <translation>¿Quién está en el mostrador?</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Forgot passcode?</source>
        <translation>¿Olvidó el código?</translation>
    </message>
    <message>
        <source>Forgot passcode? Set up a manager again</source>
        <translation>¿Olvidó el código? Volver a configurar un encargado</translation>
    </message>
    <message>
        <source>Nobody can sign in on this workstation. A manager can set up again with &quot;Forgot passcode?&quot;.</source>
        <translation>Nadie puede iniciar sesión en este puesto. Un encargado puede volver a configurarse con «¿Olvidó el código?».</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>No se pudieron leer las personas: </translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>No se pudo comprobar el código: </translation>
    </message>
</context>
<context>
    <name>Staff</name>
    <message>
        <source>The passcode library could not be started.</source>
        <translation>No se pudo iniciar la biblioteca de códigos.</translation>
    </message>
    <message>
        <source>A passcode has digits only.</source>
        <translation>Un código solo tiene dígitos.</translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at least %Ln digit(s).</source>
        <translation>
            <numerusform>Un código tiene al menos %Ln dígito.</numerusform>
            <numerusform>Un código tiene al menos %Ln dígitos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at most %Ln digit(s).</source>
        <translation>
            <numerusform>Un código tiene como máximo %Ln dígito.</numerusform>
            <numerusform>Un código tiene como máximo %Ln dígitos.</numerusform>
        </translation>
    </message>
    <message>
        <source>The two passcodes are not the same.</source>
        <translation>Los dos códigos no coinciden.</translation>
    </message>
    <message>
        <source>The passcode could not be protected: the workstation is short of memory.</source>
        <translation>No se pudo proteger el código: al puesto le falta memoria.</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>%1 no se pudo hacer privado</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>no se pudo crear su carpeta</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>una carpeta tiene su nombre</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>lo escribió una versión más reciente (%1)</translation>
    </message>
    <message>
        <source>Could not open the people file %1: %2</source>
        <translation>No se pudo abrir el archivo de personas %1: %2</translation>
    </message>
    <message>
        <source>Could not read or write the people file %1: %2</source>
        <translation>No se pudo leer o escribir el archivo de personas %1: %2</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>el sistema no indica ninguna carpeta para datos de aplicaciones</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>no se puede usar su registro de escritura anticipada</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Una persona necesita un nombre.</translation>
    </message>
    <message numerus="yes">
        <source>A name has at most %Ln character(s).</source>
        <translation>
            <numerusform>Un nombre tiene como máximo %Ln carácter.</numerusform>
            <numerusform>Un nombre tiene como máximo %Ln caracteres.</numerusform>
        </translation>
    </message>
    <message>
        <source>Someone is already called %1.</source>
        <translation>Ya hay alguien llamado %1.</translation>
    </message>
    <message>
        <source>That person is no longer on this workstation.</source>
        <translation>Esa persona ya no está en este puesto.</translation>
    </message>
    <message>
        <source>%1 is the only active manager. Make someone else a manager first.</source>
        <translation>%1 es el único encargado activo. Haga antes encargado a otra persona.</translation>
    </message>
    <message>
        <source>The rewards service did not register the workstation.</source>
        <translation>El servicio de recompensas no registró el puesto.</translation>
    </message>
    <message>
        <source>Sign in with the dashboard e-mail and password first.</source>
        <translation>Inicie sesión primero con el correo electrónico y la contraseña del panel.</translation>
    </message>
    <message>
        <source>Only an active manager can turn cashiers&apos; sign-in off.</source>
        <translation>Solo un encargado activo puede desactivar el inicio de sesión de los cajeros.</translation>
    </message>
    <message>
        <source>A points limit is a whole number from 0 to %1.</source>
        <translation>Un límite de puntos es un número entero de 0 a %1.</translation>
    </message>
    <message>
        <source>The counter locks after %1 to %2 minutes without use.</source>
        <translation>El mostrador se bloquea tras %1 a %2 minutos sin uso.</translation>
    </message>
    <message numerus="yes">
        <source>This change adds %1 point(s); a cashier may add at most %2 in one change.</source>
        <translation>
            <numerusform>Este movimiento suma %1 punto; un cajero puede sumar como máximo %2 en un movimiento.</numerusform>
            <numerusform>Este movimiento suma %1 puntos; un cajero puede sumar como máximo %2 en un movimiento.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change removes %1 point(s); a cashier may remove at most %2 in one change.</source>
        <translation>
            <numerusform>Este movimiento resta %1 punto; un cajero puede restar como máximo %2 en un movimiento.</numerusform>
            <numerusform>Este movimiento resta %1 puntos; un cajero puede restar como máximo %2 en un movimiento.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be added today; a cashier may add at most %2 a day.</source>
        <translation>
            <numerusform>Con este movimiento se sumaría hoy %1 punto; un cajero puede sumar como máximo %2 al día.</numerusform>
            <numerusform>Con este movimiento se sumarían hoy %1 puntos; un cajero puede sumar como máximo %2 al día.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be removed today; a cashier may remove at most %2 a day.</source>
        <translation>
            <numerusform>Con este movimiento se restaría hoy %1 punto; un cajero puede restar como máximo %2 al día.</numerusform>
            <numerusform>Con este movimiento se restarían hoy %1 puntos; un cajero puede restar como máximo %2 al día.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StaffGate</name>
    <message>
        <source>Could not find out whether cashiers sign in: </source>
        <translation>No se pudo saber si los cajeros inician sesión: </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>StaffTexts</name>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln second(s).</source>
        <translation>
            <numerusform>Demasiados códigos incorrectos. Inténtelo de nuevo en %Ln segundo.</numerusform>
            <numerusform>Demasiados códigos incorrectos. Inténtelo de nuevo en %Ln segundos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln minute(s).</source>
        <translation>
            <numerusform>Demasiados códigos incorrectos. Inténtelo de nuevo en %Ln minuto.</numerusform>
            <numerusform>Demasiados códigos incorrectos. Inténtelo de nuevo en %Ln minutos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Encargado</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>Cajero</translation>
    </message>
    <message>
        <source>Only an active manager can approve.</source>
        <translation>Solo un encargado activo puede aprobar.</translation>
    </message>
    <message>
        <source>This person can no longer sign in here.</source>
        <translation>Esta persona ya no puede iniciar sesión aquí.</translation>
    </message>
    <message>
        <source>The wait is over. Type the passcode again.</source>
        <translation>La espera ha terminado. Escriba de nuevo el código.</translation>
    </message>
    <message numerus="yes">
        <source>Wrong passcode. %Ln more attempt(s) before a wait.</source>
        <translation>
            <numerusform>Código incorrecto. Queda %Ln intento antes de una espera.</numerusform>
            <numerusform>Código incorrecto. Quedan %Ln intentos antes de una espera.</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong passcode.</source>
        <translation>Código incorrecto.</translation>
    </message>
</context>
<context>
    <name>TillLink</name>
    <message>
        <source>Could not open %1: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <source>The till link stays on %1.</source>
        <translation>La conexión con el TPV sigue en %1.</translation>
    </message>
    <message numerus="yes">
        <source>Another program holds %1; the till link tries it again every %n second(s).</source>
        <translation>
            <numerusform>Otro programa ocupa %1; la conexión con el TPV lo vuelve a intentar cada %n segundo.</numerusform>
            <numerusform>Otro programa ocupa %1; la conexión con el TPV lo vuelve a intentar cada %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLinkPanel</name>
    <message>
        <source>Till link port</source>
        <translation>Puerto de conexión del TPV</translation>
    </message>
    <message>
        <source>Till link token</source>
        <translation>Token de conexión del TPV</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Show token</source>
        <translation>Mostrar token</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy token</source>
        <translation>Copiar token</translation>
    </message>
    <message>
        <source>New token</source>
        <translation>Token nuevo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Error loading the till link: </source>
        <translation>Error al cargar la conexión con el TPV: </translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Hide token</source>
        <translation>Ocultar token</translation>
    </message>
    <message>
        <source>New token made. The old one no longer works: give the till the new one.</source>
        <translation>Token nuevo generado. El anterior ya no funciona: introduzca el nuevo en el TPV.</translation>
    </message>
    <message>
        <source>Error making a new token: </source>
        <translation>Error al generar un token nuevo: </translation>
    </message>
    <message>
        <source>Make a new token? The current one stops working at once, and the till is refused until it is given the new one.</source>
        <translation>¿Generar un token nuevo? El actual deja de funcionar de inmediato y el TPV será rechazado hasta que se le dé el nuevo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Make a new token</source>
        <translation>Generar token nuevo</translation>
    </message>
    <message numerus="yes">
        <source>Token copied. It leaves the clipboard in %Ln second(s).</source>
        <translation>
            <numerusform>Token copiado. Se quitará del portapapeles en %Ln segundo.</numerusform>
            <numerusform>Token copiado. Se quitará del portapapeles en %Ln segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillPortWarning</name>
    <message numerus="yes">
        <source>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second(s).</source>
        <translation>
            <numerusform>El TPV no puede comunicarse con Tally Grove Rewards: otro programa está usando el puerto de la conexión con el TPV, %1, y un TPV que envíe allí le da su token a ese programa. Cierre ese programa o elija otro puerto en Configurar. El puerto se vuelve a intentar cada %Ln segundo.</numerusform>
            <numerusform>El TPV no puede comunicarse con Tally Grove Rewards: otro programa está usando el puerto de la conexión con el TPV, %1, y un TPV que envíe allí le da su token a ese programa. Cierre ese programa o elija otro puerto en Configurar. El puerto se vuelve a intentar cada %Ln segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Till link warning</source>
        <translation>Aviso de la conexión con el TPV</translation>
    </message>
    <message>
        <source>Try again now</source>
        <translation>Reintentar ahora</translation>
    </message>
    <message>
        <source>Try the till link&apos;s port again now</source>
        <translation>Reintentar ahora el puerto de la conexión con el TPV</translation>
    </message>
</context>
<context>
    <name>counterside</name>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session: its window is now in front.</source>
        <translation>Tally Grove Rewards ya se está ejecutando en esta sesión de escritorio: su ventana está ahora en primer plano.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session but does not answer.</source>
        <translation>Tally Grove Rewards ya se está ejecutando en esta sesión de escritorio, pero no responde.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards was started again: its window is brought to the front.</source>
        <translation>Tally Grove Rewards se ha iniciado de nuevo: su ventana pasa a primer plano.</translation>
    </message>
    <message>
        <source>Cannot tell whether Tally Grove Rewards already runs in this desktop session: there is no folder that only this user can enter. It runs without that check.</source>
        <translation>No se puede saber si Tally Grove Rewards ya se está ejecutando en esta sesión de escritorio: no hay ninguna carpeta a la que solo este usuario pueda acceder. Se ejecuta sin esa comprobación.</translation>
    </message>
</context>
</TS>
