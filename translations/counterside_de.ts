<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ActivityModel</name>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Reason / reward</source>
        <translation>Grund / Prämie</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Stand danach</translation>
    </message>
</context>
<context>
    <name>ActivityScreen</name>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Wird gedruckt</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Earlier day</source>
        <translation>Vorheriger Tag</translation>
    </message>
    <message>
        <source>Later day</source>
        <translation>Nächster Tag</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Changes of the day</source>
        <translation>Änderungen des Tages</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Stornieren</translation>
    </message>
    <message>
        <source>Open Adjust points with the opposite change (Enter on the list)</source>
        <translation>„Punkte anpassen“ mit der Gegenbuchung öffnen (Eingabe in der Liste)</translation>
    </message>
    <message>
        <source>Cancel waiting change</source>
        <translation>Wartende Änderung verwerfen</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Print day</source>
        <translation>Tag drucken</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the activity journal: %1</source>
        <translation>Das Aktivitätsprotokoll konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Cancel the change of %1 points for %2? It will not be sent to the rewards service.</source>
        <translation>Die Änderung um %1 Punkte für %2 verwerfen? Sie wird nicht an den Prämiendienst gesendet.</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Cancel the change</source>
        <translation>Änderung verwerfen</translation>
    </message>
    <message>
        <source>Change cancelled: it will not be sent.</source>
        <translation>Änderung verworfen: Sie wird nicht gesendet.</translation>
    </message>
    <message>
        <source>That change is no longer waiting: it has been sent.</source>
        <translation>Diese Änderung wartet nicht mehr: Sie wurde bereits gesendet.</translation>
    </message>
    <message>
        <source>Couldn&apos;t cancel the change: %1</source>
        <translation>Die Änderung konnte nicht verworfen werden: %1</translation>
    </message>
    <message>
        <source>Today, %1</source>
        <translation>Heute, %1</translation>
    </message>
    <message>
        <source>No changes on this day.</source>
        <translation>Keine Änderungen an diesem Tag.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: no printer was found.</source>
        <translation>Der Tagesbeleg konnte nicht gedruckt werden: Es wurde kein Drucker gefunden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: %1</source>
        <translation>Der Tagesbeleg konnte nicht gedruckt werden: %1</translation>
    </message>
    <message>
        <source>Day slip printed.</source>
        <translation>Tagesbeleg gedruckt.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip. Check the receipt printer in Configure.</source>
        <translation>Der Tagesbeleg konnte nicht gedruckt werden. Prüfen Sie den Bondrucker unter „Einstellungen“.</translation>
    </message>
    <message>
        <source>activity-%1.csv</source>
        <translation>aktivität-%1.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the CSV file: %1</source>
        <translation>Die CSV-Datei konnte nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Reading the activity journal…</source>
        <translation>Aktivitätsprotokoll wird gelesen…</translation>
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
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>Reward: %1</source>
        <translation>Prämie: %1</translation>
    </message>
    <message>
        <source>Not known yet</source>
        <translation>Noch unbekannt</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>Gebucht</translation>
    </message>
    <message>
        <source>Refused by the service</source>
        <translation>Vom Dienst abgelehnt</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Unknown: the reply was lost</source>
        <translation>Unbekannt: Die Antwort ging verloren</translation>
    </message>
    <message>
        <source>Applied (found by reading the balance back)</source>
        <translation>Gebucht (laut erneut gelesenem Punktestand)</translation>
    </message>
    <message>
        <source>Not applied (found by reading the balance back)</source>
        <translation>Nicht gebucht (laut erneut gelesenem Punktestand)</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>Wartet auf Senden</translation>
    </message>
    <message>
        <source>Cancelled before it was sent</source>
        <translation>Vor dem Senden verworfen</translation>
    </message>
    <message>
        <source>%1, reversed since</source>
        <comment>an outcome, then that the change was reversed</comment>
        <translation>%1, inzwischen storniert</translation>
    </message>
</context>
<context>
    <name>AdjustPointsScreen</name>
    <message>
        <source>Couldn&apos;t adjust points: </source>
        <translation>Die Punkte konnten nicht angepasst werden: </translation>
    </message>
    <message>
        <source>Adjust Points</source>
        <translation>Punkte anpassen</translation>
    </message>
    <message>
        <source>Send again anyway</source>
        <translation>Trotzdem erneut senden</translation>
    </message>
    <message>
        <source>Send the change again although it may have been applied already</source>
        <translation>Die Änderung erneut senden, obwohl sie vielleicht schon gebucht wurde</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change. Checking the balance…</source>
        <translation>Der Prämiendienst hat die Änderung vielleicht gebucht. Punktestand wird geprüft…</translation>
    </message>
    <message>
        <source>Applied: the balance is now %1</source>
        <translation>Gebucht: Der Punktestand ist jetzt %1</translation>
    </message>
    <message>
        <source>The rewards service has the change, but the activity journal could not be updated: %1</source>
        <translation>Der Prämiendienst hat die Änderung erhalten, aber das Aktivitätsprotokoll konnte nicht aktualisiert werden: %1</translation>
    </message>
    <message>
        <source>The reward was not redeemed: the rewards service still offers it. You can send it again.</source>
        <translation>Die Prämie wurde nicht eingelöst: Der Prämiendienst bietet sie weiterhin an. Sie können sie erneut senden.</translation>
    </message>
    <message>
        <source>The change was not applied: the balance is still %1. You can send it again.</source>
        <translation>Die Änderung wurde nicht gebucht: Der Punktestand ist weiterhin %1. Sie können sie erneut senden.</translation>
    </message>
    <message>
        <source>The rewards service may have redeemed the reward.</source>
        <translation>Der Prämiendienst hat die Prämie vielleicht eingelöst.</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change.</source>
        <translation>Der Prämiendienst hat die Änderung vielleicht gebucht.</translation>
    </message>
    <message>
        <source>The balance now reads %1, which is neither the balance before the change nor the balance after it.</source>
        <translation>Der Punktestand ist jetzt %1: weder der Stand vor noch der Stand nach der Änderung.</translation>
    </message>
    <message>
        <source>The balance could not be read back: %1.</source>
        <translation>Der Punktestand konnte nicht erneut gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Check the customer&apos;s account before you send it again with &quot;Send again anyway&quot;.</source>
        <translation>Prüfen Sie das Kundenkonto, bevor Sie mit „Trotzdem erneut senden“ noch einmal senden.</translation>
    </message>
    <message>
        <source>The change was not sent. It can be kept and sent as soon as the rewards service answers again.</source>
        <translation>Die Änderung wurde nicht gesendet. Sie kann vorgemerkt und gesendet werden, sobald der Prämiendienst wieder antwortet.</translation>
    </message>
    <message>
        <source>Send later</source>
        <translation>Später senden</translation>
    </message>
    <message>
        <source>Kept: the change goes out as soon as the rewards service answers again.</source>
        <translation>Vorgemerkt: Die Änderung wird gesendet, sobald der Prämiendienst wieder antwortet.</translation>
    </message>
    <message>
        <source>Adjusting points</source>
        <translation>Punkte werden angepasst</translation>
    </message>
    <message>
        <source>Switch between adding and removing points</source>
        <translation>Zwischen Gutschreiben und Abziehen von Punkten wechseln</translation>
    </message>
    <message>
        <source>Add points, click to remove</source>
        <translation>Punkte gutschreiben, klicken zum Abziehen</translation>
    </message>
    <message>
        <source>Remove points, click to add</source>
        <translation>Punkte abziehen, klicken zum Gutschreiben</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Gutschreiben</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Abziehen</translation>
    </message>
</context>
<context>
    <name>AppEntry</name>
    <message>
        <source>Tally Grove Rewards cannot start.</source>
        <translation>Tally Grove Rewards kann nicht starten.</translation>
    </message>
</context>
<context>
    <name>AppStartPage</name>
    <message>
        <source>Initializing...</source>
        <translation>Wird gestartet...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Nächster Versuch</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Validating credentials...</source>
        <translation>Zugangsdaten werden geprüft...</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Can&apos;t reach the rewards service</source>
        <translation>Prämiendienst nicht erreichbar</translation>
    </message>
    <message>
        <source>Registration required</source>
        <translation>Registrierung erforderlich</translation>
    </message>
    <message numerus="yes">
        <source>Trying again in %Ln second(s)</source>
        <translation>
            <numerusform>Neuer Versuch in %Ln Sekunde</numerusform>
            <numerusform>Neuer Versuch in %Ln Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApprovalDialog</name>
    <message>
        <source>Manager approval</source>
        <translation>Freigabe durch die Leitung</translation>
    </message>
    <message>
        <source>A manager approves it with their passcode.</source>
        <translation>Eine Person der Leitung gibt es mit ihrer PIN frei.</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Freigeben</translation>
    </message>
    <message>
        <source>No active manager is set up on this workstation.</source>
        <translation>Auf diesem Arbeitsplatz ist keine aktive Leitung eingerichtet.</translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>Die PIN konnte nicht geprüft werden: </translation>
    </message>
</context>
<context>
    <name>CashiersPanel</name>
    <message>
        <source>Cashiers sign in with a passcode</source>
        <translation>Kassenkräfte melden sich mit einer PIN an</translation>
    </message>
    <message>
        <source>Without a manager, a cashier may change at most:</source>
        <translation>Ohne Leitung darf eine Kassenkraft höchstens ändern:</translation>
    </message>
    <message>
        <source>Points added in one change</source>
        <translation>Gutgeschriebene Punkte pro Änderung</translation>
    </message>
    <message>
        <source>Points added in a day</source>
        <translation>Gutgeschriebene Punkte pro Tag</translation>
    </message>
    <message>
        <source>Points removed in one change</source>
        <translation>Abgezogene Punkte pro Änderung</translation>
    </message>
    <message>
        <source>Points removed in a day</source>
        <translation>Abgezogene Punkte pro Tag</translation>
    </message>
    <message>
        <source>Lock after this many minutes without use</source>
        <translation>Sperren nach so vielen Minuten ohne Nutzung</translation>
    </message>
    <message>
        <source>People…</source>
        <translation>Personen…</translation>
    </message>
    <message>
        <source>People who sign in</source>
        <translation>Personen, die sich anmelden</translation>
    </message>
    <message>
        <source>Everyone signs in at the counter. What a cashier may not do alone needs a manager&apos;s passcode.</source>
        <translation>An der Kasse meldet sich jede Person an. Was eine Kassenkraft nicht allein darf, braucht die PIN der Leitung.</translation>
    </message>
    <message>
        <source>Off: nobody signs in, and everyone at the counter may do everything.</source>
        <translation>Aus: Niemand meldet sich an, und an der Kasse darf jede Person alles.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in could not be read: </source>
        <translation>Die Anmeldung der Kassenkräfte konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>Turn cashiers&apos; sign-in off.</source>
        <translation>Die Anmeldung der Kassenkräfte ausschalten.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in was not turned off: </source>
        <translation>Die Anmeldung der Kassenkräfte wurde nicht ausgeschaltet: </translation>
    </message>
</context>
<context>
    <name>ConfigureScreen</name>
    <message>
        <source>Error loading configuration: </source>
        <translation>Fehler beim Laden der Einstellungen: </translation>
    </message>
    <message>
        <source>Error refreshing printers: </source>
        <translation>Fehler beim Aktualisieren der Drucker: </translation>
    </message>
    <message>
        <source>Error saving configuration: </source>
        <translation>Fehler beim Speichern der Einstellungen: </translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Enable Payments</source>
        <translation>Zahlungen aktivieren</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>Receipt Printer</source>
        <translation>Bondrucker</translation>
    </message>
    <message>
        <source>Refresh printer list</source>
        <translation>Druckerliste aktualisieren</translation>
    </message>
    <message>
        <source>Select a printer</source>
        <translation>Drucker auswählen</translation>
    </message>
    <message>
        <source>No printers found. Make sure your printer is connected.</source>
        <translation>Keine Drucker gefunden. Prüfen Sie, ob Ihr Drucker angeschlossen ist.</translation>
    </message>
    <message>
        <source>Keep the activity journal for</source>
        <translation>Aktivitätsprotokoll aufbewahren für</translation>
    </message>
    <message>
        <source>A number of days</source>
        <translation>Anzahl der Tage</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Load the configuration again</source>
        <translation>Einstellungen erneut laden</translation>
    </message>
    <message>
        <source>No longer offered by the service</source>
        <translation>Vom Dienst nicht mehr angeboten</translation>
    </message>
    <message>
        <source>Selected before the list was refreshed</source>
        <translation>Vor dem Aktualisieren der Liste gewählt</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>Customer</name>
    <message>
        <source>No devices</source>
        <translation>Keine Geräte</translation>
    </message>
    <message numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n Gerät</numerusform>
            <numerusform>%n Geräte</numerusform>
        </translation>
    </message>
    <message>
        <source>No phone</source>
        <translation>Kein Telefon</translation>
    </message>
    <message>
        <source>No email</source>
        <translation>Keine E-Mail</translation>
    </message>
    <message>
        <source>No birthdate</source>
        <translation>Kein Geburtsdatum</translation>
    </message>
</context>
<context>
    <name>DayCsv</name>
    <message>
        <source>Adjustment</source>
        <translation>Anpassung</translation>
    </message>
    <message>
        <source>Redemption</source>
        <translation>Einlösung</translation>
    </message>
    <message>
        <source>Enrollment</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Customer ID</source>
        <translation>Kundennummer</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Prämie</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Balance before</source>
        <translation>Stand davor</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Stand danach</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Points added</source>
        <translation>Punkte gutgeschrieben</translation>
    </message>
    <message>
        <source>Points removed</source>
        <translation>Punkte abgezogen</translation>
    </message>
    <message>
        <source>Rewards redeemed</source>
        <translation>Prämien eingelöst</translation>
    </message>
    <message>
        <source>Customers enrolled</source>
        <translation>Kunden angemeldet</translation>
    </message>
    <message>
        <source>Changes still unknown</source>
        <translation>Ergebnis noch unbekannt</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>Warten auf Senden</translation>
    </message>
    <message>
        <source>Day slip</source>
        <translation>Tagesbeleg</translation>
    </message>
    <message>
        <source>No changes on this day</source>
        <translation>Keine Änderungen an diesem Tag</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>Änderungen: %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt am %1</translation>
    </message>
    <message>
        <source>%1; balance after: %2</source>
        <translation>%1; Stand danach: %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) may or may not have been applied. Load each of these customers to find out.</source>
        <translation>
            <numerusform>Bei %Ln Änderung ist unklar, ob sie gebucht wurde. Laden Sie den Kunden, um es zu prüfen.</numerusform>
            <numerusform>Bei %Ln Änderungen ist unklar, ob sie gebucht wurden. Laden Sie jeden dieser Kunden, um es zu prüfen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaySlip</name>
    <message>
        <source>Day slip</source>
        <translation>Tagesbeleg</translation>
    </message>
</context>
<context>
    <name>DayTotalsPanel</name>
    <message>
        <source>Totals of the day</source>
        <translation>Tagessummen</translation>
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
        <translation>TALLYGROVE_REQUEST_TIMEOUT_MS muss eine ganze Zahl von Millisekunden sein, mindestens %1, nicht „%2“</translation>
    </message>
</context>
<context>
    <name>EnrollmentCodeDialog</name>
    <message>
        <source>Enrollment Code</source>
        <translation>Anmeldecode</translation>
    </message>
    <message>
        <source>YOUR ENROLLMENT CODE:</source>
        <translation>IHR ANMELDECODE:</translation>
    </message>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Scannen Sie diesen Code mit der Smartphone-App, um die Anmeldung abzuschließen</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
</context>
<context>
    <name>EnrollmentReceipt</name>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Scannen Sie diesen Code mit der Smartphone-App, um die Anmeldung abzuschließen</translation>
    </message>
    <message>
        <source>Thank you for enrolling!</source>
        <translation>Vielen Dank für Ihre Anmeldung!</translation>
    </message>
</context>
<context>
    <name>HttpResponse</name>
    <message>
        <source>The connection was closed before the reply was complete</source>
        <translation>Die Verbindung wurde geschlossen, bevor die Antwort vollständig war</translation>
    </message>
    <message>
        <source>The reply is not an HTTP response</source>
        <translation>Die Antwort ist keine HTTP-Antwort</translation>
    </message>
    <message>
        <source>The reply&apos;s header is too large</source>
        <translation>Der Header der Antwort ist zu groß</translation>
    </message>
    <message>
        <source>The reply&apos;s chunked body is not valid</source>
        <translation>Der Chunked-Body der Antwort ist ungültig</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length is not valid</source>
        <translation>Die Content-Length der Antwort ist ungültig</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length values disagree</source>
        <translation>Die Content-Length-Angaben der Antwort widersprechen sich</translation>
    </message>
    <message>
        <source>The reply is too large</source>
        <translation>Die Antwort ist zu groß</translation>
    </message>
</context>
<context>
    <name>HttpsTransaction</name>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>Secure connection failed: %1</source>
        <translation>Sichere Verbindung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>No reply within %1 seconds</source>
        <translation>Keine Antwort innerhalb von %1 Sekunden</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>the name of the language translated into, in itself</comment>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>entry %1 is not in a form this version can read</source>
        <translation>Eintrag %1 hat ein Format, das diese Version nicht lesen kann</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>das System nennt keinen Ordner für Anwendungsdaten</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>sein Write-Ahead-Log kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>Only an addition of points can be kept to be sent later.</source>
        <translation>Nur eine Gutschrift von Punkten kann zum späteren Senden vorgemerkt werden.</translation>
    </message>
    <message>
        <source>Change %1 cannot be reversed: it was not applied, or it is already reversed.</source>
        <translation>Änderung %1 kann nicht storniert werden: Sie wurde nicht gebucht oder ist bereits storniert.</translation>
    </message>
    <message>
        <source>it has no entry %1</source>
        <translation>es hat keinen Eintrag %1</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>sein Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>ein Ordner trägt denselben Namen</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>%1 konnte nicht vor fremdem Zugriff geschützt werden</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>es wurde von einer neueren Version geschrieben (%1)</translation>
    </message>
    <message>
        <source>Could not open the activity journal %1: %2</source>
        <translation>Das Aktivitätsprotokoll %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not read or write the activity journal %1: %2</source>
        <translation>Das Aktivitätsprotokoll %1 konnte nicht gelesen oder geschrieben werden: %2</translation>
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
        <translation>Menü</translation>
    </message>
    <message>
        <source>Enrolling</source>
        <translation>Anmeldung läuft</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Refresh from POS</source>
        <translation>Aus der Kasse laden</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Adjust points</source>
        <translation>Punkte anpassen</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>Prämien</translation>
    </message>
    <message>
        <source>ENROLL</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>Enrol this customer</source>
        <translation>Diesen Kunden anmelden</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>No rewards available</source>
        <translation>Keine Prämien verfügbar</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Keine aktuellen Einkäufe</translation>
    </message>
    <message>
        <source>The activity journal cannot be used: </source>
        <translation>Das Aktivitätsprotokoll kann nicht verwendet werden: </translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: %1</source>
        <translation>Die Änderung konnte nicht storniert werden: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: the customer no longer has a rewards account.</source>
        <translation>Die Änderung konnte nicht storniert werden: Der Kunde hat kein Prämienkonto mehr.</translation>
    </message>
    <message>
        <source>The rewards service may have enrolled the customer. Checking…</source>
        <translation>Der Prämiendienst hat den Kunden vielleicht angemeldet. Wird geprüft…</translation>
    </message>
    <message>
        <source>Enrollment may have succeeded: the rewards service&apos;s reply was lost (%1), and the customer could not be checked: %2. Load the customer again before you enroll again.</source>
        <translation>Die Anmeldung war vielleicht erfolgreich: Die Antwort des Prämiendienstes ging verloren (%1), und der Kunde konnte nicht geprüft werden: %2. Laden Sie den Kunden erneut, bevor Sie ihn noch einmal anmelden.</translation>
    </message>
    <message>
        <source>Enrollment failed: the rewards service&apos;s reply was lost, and the customer is still not a member. You can enroll again.</source>
        <translation>Anmeldung fehlgeschlagen: Die Antwort des Prämiendienstes ging verloren, und der Kunde ist weiterhin kein Mitglied. Sie können ihn erneut anmelden.</translation>
    </message>
    <message>
        <source>The customer is enrolled, but the enrollment code was lost with the rewards service&apos;s reply and cannot be printed. The customer collects points at this counter as a member; for the mobile app, ask the rewards programme&apos;s support to send the customer a new code.</source>
        <translation>Der Kunde ist angemeldet, aber der Anmeldecode ging mit der Antwort des Prämiendienstes verloren und kann nicht gedruckt werden. Der Kunde sammelt an dieser Kasse als Mitglied Punkte; für die Smartphone-App bitten Sie den Support des Prämienprogramms, dem Kunden einen neuen Code zu senden.</translation>
    </message>
    <message>
        <source>the enrollment of %1</source>
        <translation>die Anmeldung von %1</translation>
    </message>
    <message>
        <source>the redemption of %1</source>
        <translation>die Einlösung von %1</translation>
    </message>
    <message>
        <source>%1 points (%2) of %3</source>
        <translation>%1 Punkte (%2) vom %3</translation>
    </message>
    <message>
        <source>A change whose reply was lost was applied: %1.</source>
        <translation>Eine Änderung, deren Antwort verloren ging, wurde gebucht: %1.</translation>
    </message>
    <message>
        <source>A change whose reply was lost was not applied: %1.</source>
        <translation>Eine Änderung, deren Antwort verloren ging, wurde nicht gebucht: %1.</translation>
    </message>
    <message>
        <source>Changes of this customer whose outcome is still unknown: %1. See Activity.</source>
        <translation>Änderungen dieses Kunden mit noch unbekanntem Ergebnis: %1. Siehe „Aktivität“.</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? You will need to reconfigure the app to use it again.</source>
        <translation>Möchten Sie sich wirklich abmelden? Danach muss die App neu eingerichtet werden, bevor Sie sie wieder verwenden können.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>ABMELDEN</translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer data: </source>
        <translation>Kundendaten konnten nicht geladen werden: </translation>
    </message>
    <message>
        <source>Could not load customer data: </source>
        <translation>Kundendaten konnten nicht geladen werden: </translation>
    </message>
    <message>
        <source>Enrollment successful. Code printed.</source>
        <translation>Anmeldung erfolgreich. Code gedruckt.</translation>
    </message>
    <message>
        <source>Enrollment successful. Could not print code: </source>
        <translation>Anmeldung erfolgreich. Code konnte nicht gedruckt werden: </translation>
    </message>
    <message>
        <source>Enrollment failed: </source>
        <translation>Anmeldung fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Error loading customer data: </source>
        <translation>Fehler beim Laden der Kundendaten: </translation>
    </message>
    <message>
        <source>Error loading rewards: </source>
        <translation>Fehler beim Laden der Prämien: </translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer information: </source>
        <translation>Kundeninformationen konnten nicht geladen werden: </translation>
    </message>
    <message>
        <source>Payment screen would open here</source>
        <translation>Hier würde sich die Zahlungsansicht öffnen</translation>
    </message>
    <message>
        <source>Payment history screen would open here</source>
        <translation>Hier würde sich der Zahlungsverlauf öffnen</translation>
    </message>
    <message>
        <source>Confirm payment screen would open here</source>
        <translation>Hier würde sich die Zahlungsbestätigung öffnen</translation>
    </message>
    <message>
        <source>Error during logout: </source>
        <translation>Fehler beim Abmelden: </translation>
    </message>
    <message>
        <source>Couldn&apos;t start the till link: </source>
        <translation>Die Kassenanbindung konnte nicht gestartet werden: </translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln Punkt</numerusform>
            <numerusform>%Ln Punkte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>PaymentButton</name>
    <message>
        <source>Payment</source>
        <translation>Zahlung</translation>
    </message>
</context>
<context>
    <name>PeopleScreen</name>
    <message>
        <source>People</source>
        <translation>Personen</translation>
    </message>
    <message>
        <source>People who sign in at this workstation</source>
        <translation>Personen, die sich an diesem Arbeitsplatz anmelden</translation>
    </message>
    <message>
        <source>Add a person</source>
        <translation>Person hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Neue PIN</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (%2, inactive)</source>
        <translation>%1 (%2, inaktiv)</translation>
    </message>
    <message>
        <source>Make cashier</source>
        <translation>Zur Kassenkraft machen</translation>
    </message>
    <message>
        <source>Make manager</source>
        <translation>Zur Leitung machen</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>Die Personen konnten nicht gelesen werden: </translation>
    </message>
    <message>
        <source>Only a manager can change the people.</source>
        <translation>Nur die Leitung kann die Personen ändern.</translation>
    </message>
    <message>
        <source>%1 has a new passcode.</source>
        <translation>%1 hat eine neue PIN.</translation>
    </message>
</context>
<context>
    <name>PersonDialog</name>
    <message>
        <source>Add a person</source>
        <translation>Person hinzufügen</translation>
    </message>
    <message>
        <source>Turn on cashiers&apos; sign-in</source>
        <translation>Anmeldung der Kassenkräfte einschalten</translation>
    </message>
    <message>
        <source>Name the first manager and set their passcode. From now on everyone signs in at the counter, and what a cashier may not do alone needs a manager.</source>
        <translation>Nennen Sie die erste Leitungsperson und legen Sie ihre PIN fest. Ab jetzt meldet sich an der Kasse jede Person an, und was eine Kassenkraft nicht allein darf, braucht die Leitung.</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>New passcode for %1</source>
        <translation>Neue PIN für %1</translation>
    </message>
    <message>
        <source>Set passcode</source>
        <translation>PIN festlegen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Passcode (at least 6 digits)</source>
        <translation>PIN (mindestens 6 Ziffern)</translation>
    </message>
    <message>
        <source>Passcode again</source>
        <translation>PIN wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Eine Person braucht einen Namen.</translation>
    </message>
</context>
<context>
    <name>PointsDisplay</name>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Points balance</source>
        <translation>Punktestand</translation>
    </message>
</context>
<context>
    <name>PreferencesStore</name>
    <message>
        <source>No preferences store is available</source>
        <translation>Kein Einstellungsspeicher verfügbar</translation>
    </message>
    <message>
        <source>Could not save the settings in %1</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>Printing receipt...</source>
        <translation>Bon wird gedruckt...</translation>
    </message>
    <message>
        <source>If this appears instead of your receipt,</source>
        <translation>Wenn dies anstelle Ihres Bons erscheint,</translation>
    </message>
    <message>
        <source>your printer may not support direct ESC/POS commands.</source>
        <translation>unterstützt Ihr Drucker vielleicht keine direkten ESC/POS-Befehle.</translation>
    </message>
    <message>
        <source>Please check printer settings and compatibility.</source>
        <translation>Bitte prüfen Sie Druckereinstellungen und Kompatibilität.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Default System Printer</source>
        <translation>Standarddrucker des Systems</translation>
    </message>
    <message>
        <source>Printer not found: </source>
        <translation>Drucker nicht gefunden: </translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>no receipt printer profile is named &quot;%1&quot;</source>
        <translation>es gibt kein Bondruckerprofil namens „%1“</translation>
    </message>
    <message>
        <source>the printing system at %1 cannot be reached</source>
        <translation>das Drucksystem unter %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the printers cannot be listed: %1</source>
        <translation>die Drucker können nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>the printer %1 does not exist</source>
        <translation>den Drucker %1 gibt es nicht</translation>
    </message>
    <message>
        <source>the printer %1 cannot be queried: %2</source>
        <translation>der Drucker %1 kann nicht abgefragt werden: %2</translation>
    </message>
    <message>
        <source>the state of job %1 cannot be read: %2</source>
        <translation>der Status des Druckauftrags %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the printer refused the job: %1</source>
        <translation>der Drucker hat den Auftrag abgelehnt: %1</translation>
    </message>
    <message>
        <source>the document could not be sent to the printer: %1</source>
        <translation>das Dokument konnte nicht an den Drucker gesendet werden: %1</translation>
    </message>
    <message>
        <source>the printing system could not be loaded: %1</source>
        <translation>das Drucksystem konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the character at position %L1 is not in the receipt printer&apos;s table</source>
        <translation>das Zeichen an Position %L1 fehlt in der Zeichentabelle des Bondruckers</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; have no Windows-1252 table</source>
        <translation>Bondrucker des Profils „%1“ haben keine Windows-1252-Tabelle</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; cannot print QR codes</source>
        <translation>Bondrucker des Profils „%1“ können keine QR-Codes drucken</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) are too many for a receipt printer&apos;s QR code</source>
        <translation>
            <numerusform>%Ln Byte ist zu viel für den QR-Code eines Bondruckers</numerusform>
            <numerusform>%Ln Bytes sind zu viel für den QR-Code eines Bondruckers</numerusform>
        </translation>
    </message>
    <message>
        <source>an empty image cannot be placed</source>
        <translation>ein leeres Bild kann nicht gesetzt werden</translation>
    </message>
    <message>
        <source>the PDF library failed with error 0x%1 (detail %2)</source>
        <translation>die PDF-Bibliothek ist mit Fehler 0x%1 (Detail %2) gescheitert</translation>
    </message>
    <message>
        <source>the PDF library cannot start a document</source>
        <translation>die PDF-Bibliothek kann kein Dokument beginnen</translation>
    </message>
    <message>
        <source>the PDF library has no encoding %1</source>
        <translation>die PDF-Bibliothek kennt die Kodierung %1 nicht</translation>
    </message>
    <message>
        <source>the PDF library has no standard Helvetica fonts</source>
        <translation>die PDF-Bibliothek hat keine Helvetica-Standardschriften</translation>
    </message>
    <message>
        <source>text was drawn before a page was added</source>
        <translation>Text wurde gezeichnet, bevor eine Seite angelegt war</translation>
    </message>
    <message>
        <source>an image was drawn before a page was added</source>
        <translation>ein Bild wurde gezeichnet, bevor eine Seite angelegt war</translation>
    </message>
    <message>
        <source>an image could not be written as PNG</source>
        <translation>ein Bild konnte nicht als PNG geschrieben werden</translation>
    </message>
    <message>
        <source>an image could not be read from its PNG data</source>
        <translation>ein Bild konnte nicht aus seinen PNG-Daten gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) do not fit in a QR code</source>
        <translation>
            <numerusform>%Ln Byte passt nicht in einen QR-Code</numerusform>
            <numerusform>%Ln Bytes passen nicht in einen QR-Code</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The till link starts when the settings are saved.</source>
        <translation>Die Kassenanbindung startet, wenn die Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>The till link listens on %1 until the settings are saved.</source>
        <translation>Die Kassenanbindung ist unter %1 erreichbar, bis die Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>A till called %1.</source>
        <translation>Eine Kasse hat sich %1 gemeldet.</translation>
    </message>
    <message>
        <source>No till has called in the last minute.</source>
        <translation>In der letzten Minute hat sich keine Kasse gemeldet.</translation>
    </message>
    <message>
        <source>A call without the right token was refused %1.</source>
        <translation>Ein Aufruf ohne gültiges Token wurde %1 abgewiesen.</translation>
    </message>
    <message>
        <source>QR code of the enrollment</source>
        <translation>QR-Code der Anmeldung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Open the list of choices</source>
        <translation>Auswahlliste öffnen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s) ago</source>
        <translation>
            <numerusform>vor %Ln Sekunde</numerusform>
            <numerusform>vor %Ln Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program is using port %1: the till link tries it again every %Ln second(s), and listens on it once it is free.</source>
        <translation>
            <numerusform>Ein anderes Programm belegt Port %1: Die Kassenanbindung versucht es alle %Ln Sekunde erneut und übernimmt den Port, sobald er frei ist.</numerusform>
            <numerusform>Ein anderes Programm belegt Port %1: Die Kassenanbindung versucht es alle %Ln Sekunden erneut und übernimmt den Port, sobald er frei ist.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryScreen</name>
    <message>
        <source>Set up a manager again</source>
        <translation>Leitung neu einrichten</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Wird bearbeitet</translation>
    </message>
    <message>
        <source>To set up a manager again, prove that you own this shop&apos;s rewards account: sign in with the merchant&apos;s dashboard e-mail and password. This registers the workstation with the rewards service again.</source>
        <translation>Um die Leitung neu einzurichten, weisen Sie nach, dass Ihnen das Prämienkonto dieses Geschäfts gehört: Melden Sie sich mit der E-Mail-Adresse und dem Passwort des Händler-Dashboards an. Dadurch wird der Arbeitsplatz beim Prämiendienst neu registriert.</translation>
    </message>
    <message>
        <source>Dashboard e-mail</source>
        <translation>E-Mail des Dashboards</translation>
    </message>
    <message>
        <source>Dashboard password</source>
        <translation>Passwort des Dashboards</translation>
    </message>
    <message>
        <source>Register again</source>
        <translation>Erneut registrieren</translation>
    </message>
    <message>
        <source>Register the workstation again</source>
        <translation>Arbeitsplatz erneut registrieren</translation>
    </message>
    <message>
        <source>The account is yours. Name the manager, an existing one or someone new, and set a new passcode of at least 6 digits.</source>
        <translation>Das Konto gehört Ihnen. Nennen Sie die Leitungsperson, eine bestehende oder eine neue, und legen Sie eine neue PIN mit mindestens 6 Ziffern fest.</translation>
    </message>
    <message>
        <source>Manager&apos;s name</source>
        <translation>Name der Leitungsperson</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Neue PIN</translation>
    </message>
    <message>
        <source>New passcode again</source>
        <translation>Neue PIN wiederholen</translation>
    </message>
    <message>
        <source>Set passcode and sign in</source>
        <translation>PIN festlegen und anmelden</translation>
    </message>
    <message>
        <source>The rewards service may have registered the workstation, but its reply was lost (%1). Register again: a new registration replaces the lost one.</source>
        <translation>Der Prämiendienst hat den Arbeitsplatz vielleicht registriert, aber seine Antwort ging verloren (%1). Registrieren Sie erneut: Eine neue Registrierung ersetzt die verlorene.</translation>
    </message>
    <message>
        <source>Not accepted: </source>
        <translation>Nicht angenommen: </translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Register</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Registering</source>
        <translation>Registrierung läuft</translation>
    </message>
    <message>
        <source>System Description</source>
        <translation>Systembeschreibung</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Registration failed</source>
        <translation>Registrierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Error during registration: the rewards service may have registered this workstation, but its reply was lost (%1). Register again: a new registration of this workstation replaces the lost one.</source>
        <translation>Fehler bei der Registrierung: Der Prämiendienst hat diesen Arbeitsplatz vielleicht registriert, aber seine Antwort ging verloren (%1). Registrieren Sie erneut: Eine neue Registrierung dieses Arbeitsplatzes ersetzt die verlorene.</translation>
    </message>
    <message>
        <source>Error during registration: </source>
        <translation>Fehler bei der Registrierung: </translation>
    </message>
</context>
<context>
    <name>RewardRow</name>
    <message>
        <source>expires in %1</source>
        <translation>läuft ab in %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln Punkt</numerusform>
            <numerusform>%Ln Punkte</numerusform>
        </translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>hours a reward has left</comment>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1d</source>
        <comment>days a reward has left</comment>
        <translation>%1 T.</translation>
    </message>
</context>
<context>
    <name>ScreenFrame</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%Ln pt(s)</source>
        <translation>
            <numerusform>%Ln Pkt.</numerusform>
            <numerusform>%Ln Pkt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>Search Customer</source>
        <translation>Kunde suchen</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Search message</source>
        <translation>Suchmeldung</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Keine Ergebnisse gefunden</translation>
    </message>
    <message>
        <source>Error performing search: </source>
        <translation>Fehler bei der Suche: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
</context>
<context>
    <name>ServiceExchange</name>
    <message>
        <source>The rewards service may have applied the change, but a gateway answered %1 to %2</source>
        <translation>Der Prämiendienst hat die Änderung vielleicht gebucht, aber ein Gateway hat auf %2 mit %1 geantwortet</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply to %1 is not as expected: %2</source>
        <translation>Die Antwort des Prämiendienstes auf %1 ist nicht wie erwartet: %2</translation>
    </message>
    <message>
        <source>The rewards service address is not an https address: %1</source>
        <translation>Die Adresse des Prämiendienstes ist keine https-Adresse: %1</translation>
    </message>
    <message>
        <source>The certificate authority file %1 holds no PEM certificate</source>
        <translation>Die Zertifizierungsstellen-Datei %1 enthält kein PEM-Zertifikat</translation>
    </message>
    <message>
        <source>Could not reach the rewards service (%1): %2</source>
        <translation>Der Prämiendienst ist nicht erreichbar (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply was lost (%1): %2</source>
        <translation>Die Antwort des Prämiendienstes ging verloren (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change, but its reply was lost (%1): %2</source>
        <translation>Der Prämiendienst hat die Änderung vielleicht gebucht, aber seine Antwort ging verloren (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is nested more than %1 levels deep (%2)</source>
        <translation>Die Antwort des Prämiendienstes ist tiefer als %1 Ebenen verschachtelt (%2)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not JSON (%1)</source>
        <translation>Die Antwort des Prämiendienstes ist kein JSON (%1)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not valid %1 text</source>
        <translation>Die Antwort des Prämiendienstes ist kein gültiger %1-Text</translation>
    </message>
    <message>
        <source>The %1 is not a JSON object</source>
        <translation>„%1“ ist kein JSON-Objekt</translation>
    </message>
</context>
<context>
    <name>SideDrawer</name>
    <message>
        <source>Side menu</source>
        <translation>Seitenmenü</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Zahlungen</translation>
    </message>
    <message>
        <source>Confirm Payment</source>
        <translation>Zahlung bestätigen</translation>
    </message>
    <message>
        <source>Enrollment Code</source>
        <translation>Anmeldecode</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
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
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Checking the passcode</source>
        <translation>PIN wird geprüft</translation>
    </message>
    <message>
        <source>Who is at the counter?</source>
        <translation>Wer ist an der Kasse?</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Forgot passcode?</source>
        <translation>PIN vergessen?</translation>
    </message>
    <message>
        <source>Forgot passcode? Set up a manager again</source>
        <translation>PIN vergessen? Leitung neu einrichten</translation>
    </message>
    <message>
        <source>Nobody can sign in on this workstation. A manager can set up again with &quot;Forgot passcode?&quot;.</source>
        <translation>An diesem Arbeitsplatz kann sich niemand anmelden. Eine Leitungsperson kann sich über „PIN vergessen?“ neu einrichten.</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>Die Personen konnten nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>Die PIN konnte nicht geprüft werden: </translation>
    </message>
</context>
<context>
    <name>Staff</name>
    <message>
        <source>The passcode library could not be started.</source>
        <translation>Die Bibliothek für PINs konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>A passcode has digits only.</source>
        <translation>Eine PIN besteht nur aus Ziffern.</translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at least %Ln digit(s).</source>
        <translation>
            <numerusform>Eine PIN hat mindestens %Ln Ziffer.</numerusform>
            <numerusform>Eine PIN hat mindestens %Ln Ziffern.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at most %Ln digit(s).</source>
        <translation>
            <numerusform>Eine PIN hat höchstens %Ln Ziffer.</numerusform>
            <numerusform>Eine PIN hat höchstens %Ln Ziffern.</numerusform>
        </translation>
    </message>
    <message>
        <source>The two passcodes are not the same.</source>
        <translation>Die beiden PINs stimmen nicht überein.</translation>
    </message>
    <message>
        <source>The passcode could not be protected: the workstation is short of memory.</source>
        <translation>Die PIN konnte nicht geschützt werden: Dem Arbeitsplatz fehlt Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>%1 konnte nicht vor fremdem Zugriff geschützt werden</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>sein Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>ein Ordner trägt denselben Namen</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>es wurde von einer neueren Version geschrieben (%1)</translation>
    </message>
    <message>
        <source>Could not open the people file %1: %2</source>
        <translation>Die Personendatei %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not read or write the people file %1: %2</source>
        <translation>Die Personendatei %1 konnte nicht gelesen oder geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>das System nennt keinen Ordner für Anwendungsdaten</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>sein Write-Ahead-Log kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Eine Person braucht einen Namen.</translation>
    </message>
    <message numerus="yes">
        <source>A name has at most %Ln character(s).</source>
        <translation>
            <numerusform>Ein Name hat höchstens %Ln Zeichen.</numerusform>
            <numerusform>Ein Name hat höchstens %Ln Zeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Someone is already called %1.</source>
        <translation>Es gibt schon jemanden namens %1.</translation>
    </message>
    <message>
        <source>That person is no longer on this workstation.</source>
        <translation>Diese Person gibt es an diesem Arbeitsplatz nicht mehr.</translation>
    </message>
    <message>
        <source>%1 is the only active manager. Make someone else a manager first.</source>
        <translation>%1 ist die einzige aktive Leitung. Machen Sie zuerst eine andere Person zur Leitung.</translation>
    </message>
    <message>
        <source>The rewards service did not register the workstation.</source>
        <translation>Der Prämiendienst hat den Arbeitsplatz nicht registriert.</translation>
    </message>
    <message>
        <source>Sign in with the dashboard e-mail and password first.</source>
        <translation>Melden Sie sich zuerst mit der E-Mail-Adresse und dem Passwort des Dashboards an.</translation>
    </message>
    <message>
        <source>Only an active manager can turn cashiers&apos; sign-in off.</source>
        <translation>Nur eine aktive Leitung kann die Anmeldung der Kassenkräfte ausschalten.</translation>
    </message>
    <message>
        <source>A points limit is a whole number from 0 to %1.</source>
        <translation>Eine Punktegrenze ist eine ganze Zahl von 0 bis %1.</translation>
    </message>
    <message>
        <source>The counter locks after %1 to %2 minutes without use.</source>
        <translation>Die Kasse sperrt sich nach %1 bis %2 Minuten ohne Nutzung.</translation>
    </message>
    <message numerus="yes">
        <source>This change adds %1 point(s); a cashier may add at most %2 in one change.</source>
        <translation>
            <numerusform>Diese Änderung schreibt %1 Punkt gut; eine Kassenkraft darf pro Änderung höchstens %2 gutschreiben.</numerusform>
            <numerusform>Diese Änderung schreibt %1 Punkte gut; eine Kassenkraft darf pro Änderung höchstens %2 gutschreiben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change removes %1 point(s); a cashier may remove at most %2 in one change.</source>
        <translation>
            <numerusform>Diese Änderung zieht %1 Punkt ab; eine Kassenkraft darf pro Änderung höchstens %2 abziehen.</numerusform>
            <numerusform>Diese Änderung zieht %1 Punkte ab; eine Kassenkraft darf pro Änderung höchstens %2 abziehen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be added today; a cashier may add at most %2 a day.</source>
        <translation>
            <numerusform>Mit dieser Änderung würde heute %1 Punkt gutgeschrieben; eine Kassenkraft darf pro Tag höchstens %2 gutschreiben.</numerusform>
            <numerusform>Mit dieser Änderung würden heute %1 Punkte gutgeschrieben; eine Kassenkraft darf pro Tag höchstens %2 gutschreiben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be removed today; a cashier may remove at most %2 a day.</source>
        <translation>
            <numerusform>Mit dieser Änderung würde heute %1 Punkt abgezogen; eine Kassenkraft darf pro Tag höchstens %2 abziehen.</numerusform>
            <numerusform>Mit dieser Änderung würden heute %1 Punkte abgezogen; eine Kassenkraft darf pro Tag höchstens %2 abziehen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StaffGate</name>
    <message>
        <source>Could not find out whether cashiers sign in: </source>
        <translation>Es ließ sich nicht feststellen, ob sich Kassenkräfte anmelden: </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>StaffTexts</name>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln second(s).</source>
        <translation>
            <numerusform>Zu viele falsche PINs. Erneut versuchen in %Ln Sekunde.</numerusform>
            <numerusform>Zu viele falsche PINs. Erneut versuchen in %Ln Sekunden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln minute(s).</source>
        <translation>
            <numerusform>Zu viele falsche PINs. Erneut versuchen in %Ln Minute.</numerusform>
            <numerusform>Zu viele falsche PINs. Erneut versuchen in %Ln Minuten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>Kassenkraft</translation>
    </message>
    <message>
        <source>Only an active manager can approve.</source>
        <translation>Nur eine aktive Leitung kann freigeben.</translation>
    </message>
    <message>
        <source>This person can no longer sign in here.</source>
        <translation>Diese Person kann sich hier nicht mehr anmelden.</translation>
    </message>
    <message>
        <source>The wait is over. Type the passcode again.</source>
        <translation>Die Wartezeit ist vorbei. Geben Sie die PIN erneut ein.</translation>
    </message>
    <message numerus="yes">
        <source>Wrong passcode. %Ln more attempt(s) before a wait.</source>
        <translation>
            <numerusform>Falsche PIN. Noch %Ln Versuch vor einer Wartezeit.</numerusform>
            <numerusform>Falsche PIN. Noch %Ln Versuche vor einer Wartezeit.</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong passcode.</source>
        <translation>Falsche PIN.</translation>
    </message>
</context>
<context>
    <name>TillLink</name>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The till link stays on %1.</source>
        <translation>Die Kassenanbindung bleibt unter %1 erreichbar.</translation>
    </message>
    <message numerus="yes">
        <source>Another program holds %1; the till link tries it again every %n second(s).</source>
        <translation>
            <numerusform>Ein anderes Programm belegt %1; die Kassenanbindung versucht es alle %n Sekunde erneut.</numerusform>
            <numerusform>Ein anderes Programm belegt %1; die Kassenanbindung versucht es alle %n Sekunden erneut.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLinkPanel</name>
    <message>
        <source>Till link port</source>
        <translation>Port der Kassenanbindung</translation>
    </message>
    <message>
        <source>Till link token</source>
        <translation>Token der Kassenanbindung</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show token</source>
        <translation>Token anzeigen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy token</source>
        <translation>Token kopieren</translation>
    </message>
    <message>
        <source>New token</source>
        <translation>Neues Token</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Error loading the till link: </source>
        <translation>Fehler beim Laden der Kassenanbindung: </translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Hide token</source>
        <translation>Token verbergen</translation>
    </message>
    <message>
        <source>New token made. The old one no longer works: give the till the new one.</source>
        <translation>Neues Token erstellt. Das alte gilt nicht mehr: Hinterlegen Sie das neue an der Kasse.</translation>
    </message>
    <message>
        <source>Error making a new token: </source>
        <translation>Fehler beim Erstellen eines neuen Tokens: </translation>
    </message>
    <message>
        <source>Make a new token? The current one stops working at once, and the till is refused until it is given the new one.</source>
        <translation>Neues Token erstellen? Das aktuelle gilt sofort nicht mehr, und die Kasse wird abgewiesen, bis das neue dort hinterlegt ist.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Make a new token</source>
        <translation>Neues Token erstellen</translation>
    </message>
    <message numerus="yes">
        <source>Token copied. It leaves the clipboard in %Ln second(s).</source>
        <translation>
            <numerusform>Token kopiert. Es wird in %Ln Sekunde aus der Zwischenablage entfernt.</numerusform>
            <numerusform>Token kopiert. Es wird in %Ln Sekunden aus der Zwischenablage entfernt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillPortWarning</name>
    <message numerus="yes">
        <source>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second(s).</source>
        <translation>
            <numerusform>Die Kasse erreicht Tally Grove Rewards nicht: Ein anderes Programm belegt den Port der Kassenanbindung, %1, und eine Kasse, die dorthin sendet, gibt diesem Programm ihr Token. Schließen Sie dieses Programm oder wählen Sie in den Einstellungen einen anderen Port. Der Port wird alle %Ln Sekunde erneut versucht.</numerusform>
            <numerusform>Die Kasse erreicht Tally Grove Rewards nicht: Ein anderes Programm belegt den Port der Kassenanbindung, %1, und eine Kasse, die dorthin sendet, gibt diesem Programm ihr Token. Schließen Sie dieses Programm oder wählen Sie in den Einstellungen einen anderen Port. Der Port wird alle %Ln Sekunden erneut versucht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Till link warning</source>
        <translation>Warnung zur Kassenanbindung</translation>
    </message>
    <message>
        <source>Try again now</source>
        <translation>Jetzt erneut versuchen</translation>
    </message>
    <message>
        <source>Try the till link&apos;s port again now</source>
        <translation>Port der Kassenanbindung jetzt erneut versuchen</translation>
    </message>
</context>
<context>
    <name>counterside</name>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session: its window is now in front.</source>
        <translation>Tally Grove Rewards läuft bereits in dieser Desktop-Sitzung: Sein Fenster ist jetzt im Vordergrund.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session but does not answer.</source>
        <translation>Tally Grove Rewards läuft bereits in dieser Desktop-Sitzung, antwortet aber nicht.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards was started again: its window is brought to the front.</source>
        <translation>Tally Grove Rewards wurde erneut gestartet: Sein Fenster wird in den Vordergrund geholt.</translation>
    </message>
    <message>
        <source>Cannot tell whether Tally Grove Rewards already runs in this desktop session: there is no folder that only this user can enter. It runs without that check.</source>
        <translation>Es lässt sich nicht feststellen, ob Tally Grove Rewards in dieser Desktop-Sitzung bereits läuft: Es gibt keinen Ordner, den nur dieser Benutzer öffnen kann. Das Programm läuft ohne diese Prüfung.</translation>
    </message>
</context>
</TS>
