<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ActivityModel</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Reason / reward</source>
        <translation>Motif / récompense</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Solde après</translation>
    </message>
</context>
<context>
    <name>ActivityScreen</name>
    <message>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Earlier day</source>
        <translation>Jour précédent</translation>
    </message>
    <message>
        <source>Later day</source>
        <translation>Jour suivant</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Changes of the day</source>
        <translation>Opérations du jour</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Open Adjust points with the opposite change (Enter on the list)</source>
        <translation>Ouvrir «&#xa0;Ajuster les points&#xa0;» avec l’opération inverse (Entrée sur la liste)</translation>
    </message>
    <message>
        <source>Cancel waiting change</source>
        <translation>Annuler l’opération en attente</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>Print day</source>
        <translation>Imprimer le bilan</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the activity journal: %1</source>
        <translation>Impossible de lire le journal d’activité&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cancel the change of %1 points for %2? It will not be sent to the rewards service.</source>
        <translation>Annuler l’opération de %1 points pour %2&#x202f;? Elle ne sera pas envoyée au service de fidélité.</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>La garder</translation>
    </message>
    <message>
        <source>Cancel the change</source>
        <translation>Annuler l’opération</translation>
    </message>
    <message>
        <source>Change cancelled: it will not be sent.</source>
        <translation>Opération annulée&#xa0;: elle ne sera pas envoyée.</translation>
    </message>
    <message>
        <source>That change is no longer waiting: it has been sent.</source>
        <translation>Cette opération n’est plus en attente&#xa0;: elle a été envoyée.</translation>
    </message>
    <message>
        <source>Couldn&apos;t cancel the change: %1</source>
        <translation>Impossible d’annuler l’opération&#xa0;: %1</translation>
    </message>
    <message>
        <source>Today, %1</source>
        <translation>Aujourd’hui, %1</translation>
    </message>
    <message>
        <source>No changes on this day.</source>
        <translation>Aucune opération ce jour-là.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: no printer was found.</source>
        <translation>Impossible d’imprimer le bilan du jour&#xa0;: aucune imprimante n’a été trouvée.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: %1</source>
        <translation>Impossible d’imprimer le bilan du jour&#xa0;: %1</translation>
    </message>
    <message>
        <source>Day slip printed.</source>
        <translation>Bilan du jour imprimé.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip. Check the receipt printer in Configure.</source>
        <translation>Impossible d’imprimer le bilan du jour. Vérifiez l’imprimante de tickets dans «&#xa0;Configurer&#xa0;».</translation>
    </message>
    <message>
        <source>activity-%1.csv</source>
        <translation>activite-%1.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 enregistré.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the CSV file: %1</source>
        <translation>Impossible d’exporter le fichier CSV&#xa0;: %1</translation>
    </message>
    <message>
        <source>Reading the activity journal…</source>
        <translation>Lecture du journal d’activité…</translation>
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
        <translation>Inscription</translation>
    </message>
    <message>
        <source>Reward: %1</source>
        <translation>Récompense&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not known yet</source>
        <translation>Pas encore connu</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>Appliquée</translation>
    </message>
    <message>
        <source>Refused by the service</source>
        <translation>Refusée par le service</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Non envoyée</translation>
    </message>
    <message>
        <source>Unknown: the reply was lost</source>
        <translation>Inconnu&#xa0;: la réponse a été perdue</translation>
    </message>
    <message>
        <source>Applied (found by reading the balance back)</source>
        <translation>Appliquée (d’après le solde relu)</translation>
    </message>
    <message>
        <source>Not applied (found by reading the balance back)</source>
        <translation>Non appliquée (d’après le solde relu)</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>En attente d’envoi</translation>
    </message>
    <message>
        <source>Cancelled before it was sent</source>
        <translation>Annulée avant l’envoi</translation>
    </message>
    <message>
        <source>%1, reversed since</source>
        <comment>an outcome, then that the change was reversed</comment>
        <translation>%1, inversée depuis</translation>
    </message>
</context>
<context>
    <name>AdjustPointsScreen</name>
    <message>
        <source>Couldn&apos;t adjust points: </source>
        <translation>Impossible d’ajuster les points&#xa0;: </translation>
    </message>
    <message>
        <source>Adjust Points</source>
        <translation>Ajuster les points</translation>
    </message>
    <message>
        <source>Send again anyway</source>
        <translation>Renvoyer quand même</translation>
    </message>
    <message>
        <source>Send the change again although it may have been applied already</source>
        <translation>Renvoyer l’opération même si elle a peut-être déjà été appliquée</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change. Checking the balance…</source>
        <translation>Le service de fidélité a peut-être appliqué l’opération. Vérification du solde…</translation>
    </message>
    <message>
        <source>Applied: the balance is now %1</source>
        <translation>Appliquée&#xa0;: le solde est maintenant de %1</translation>
    </message>
    <message>
        <source>The rewards service has the change, but the activity journal could not be updated: %1</source>
        <translation>Le service de fidélité a bien reçu l’opération, mais le journal d’activité n’a pas pu être mis à jour&#xa0;: %1</translation>
    </message>
    <message>
        <source>The reward was not redeemed: the rewards service still offers it. You can send it again.</source>
        <translation>La récompense n’a pas été utilisée&#xa0;: le service de fidélité la propose toujours. Vous pouvez renvoyer l’opération.</translation>
    </message>
    <message>
        <source>The change was not applied: the balance is still %1. You can send it again.</source>
        <translation>L’opération n’a pas été appliquée&#xa0;: le solde est toujours de %1. Vous pouvez la renvoyer.</translation>
    </message>
    <message>
        <source>The rewards service may have redeemed the reward.</source>
        <translation>Le service de fidélité a peut-être enregistré l’utilisation de la récompense.</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change.</source>
        <translation>Le service de fidélité a peut-être appliqué l’opération.</translation>
    </message>
    <message>
        <source>The balance now reads %1, which is neither the balance before the change nor the balance after it.</source>
        <translation>Le solde indique maintenant %1, ce qui n’est ni le solde avant l’opération ni le solde après.</translation>
    </message>
    <message>
        <source>The balance could not be read back: %1.</source>
        <translation>Le solde n’a pas pu être relu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Check the customer&apos;s account before you send it again with &quot;Send again anyway&quot;.</source>
        <translation>Vérifiez le compte du client avant de renvoyer l’opération avec «&#xa0;Renvoyer quand même&#xa0;».</translation>
    </message>
    <message>
        <source>The change was not sent. It can be kept and sent as soon as the rewards service answers again.</source>
        <translation>L’opération n’a pas été envoyée. Elle peut être gardée et envoyée dès que le service de fidélité répondra à nouveau.</translation>
    </message>
    <message>
        <source>Send later</source>
        <translation>Envoyer plus tard</translation>
    </message>
    <message>
        <source>Kept: the change goes out as soon as the rewards service answers again.</source>
        <translation>Gardée&#xa0;: l’opération partira dès que le service de fidélité répondra à nouveau.</translation>
    </message>
    <message>
        <source>Adjusting points</source>
        <translation>Ajustement des points</translation>
    </message>
    <message>
        <source>Switch between adding and removing points</source>
        <translation>Basculer entre ajout et retrait de points</translation>
    </message>
    <message>
        <source>Add points, click to remove</source>
        <translation>Ajouter des points, cliquer pour retirer</translation>
    </message>
    <message>
        <source>Remove points, click to add</source>
        <translation>Retirer des points, cliquer pour ajouter</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>AppEntry</name>
    <message>
        <source>Tally Grove Rewards cannot start.</source>
        <translation>Tally Grove Rewards ne peut pas démarrer.</translation>
    </message>
</context>
<context>
    <name>AppStartPage</name>
    <message>
        <source>Initializing...</source>
        <translation>Initialisation…</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>Prochain essai</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Validating credentials...</source>
        <translation>Vérification des identifiants…</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>échec inconnu</translation>
    </message>
    <message>
        <source>Can&apos;t reach the rewards service</source>
        <translation>Impossible de joindre le service de fidélité</translation>
    </message>
    <message>
        <source>Registration required</source>
        <translation>Enregistrement requis</translation>
    </message>
    <message numerus="yes">
        <source>Trying again in %Ln second(s)</source>
        <translation>
            <numerusform>Nouvel essai dans %Ln seconde</numerusform>
            <numerusform>Nouvel essai dans %Ln secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApprovalDialog</name>
    <message>
        <source>Manager approval</source>
        <translation>Approbation d’un responsable</translation>
    </message>
    <message>
        <source>A manager approves it with their passcode.</source>
        <translation>Un responsable l’approuve avec son code.</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Approuver</translation>
    </message>
    <message>
        <source>No active manager is set up on this workstation.</source>
        <translation>Aucun responsable actif n’est configuré sur ce poste.</translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>Le code n’a pas pu être vérifié&#xa0;: </translation>
    </message>
</context>
<context>
    <name>CashiersPanel</name>
    <message>
        <source>Cashiers sign in with a passcode</source>
        <translation>Les caissiers se connectent avec un code</translation>
    </message>
    <message>
        <source>Without a manager, a cashier may change at most:</source>
        <translation>Sans responsable, un caissier peut modifier au plus&#xa0;:</translation>
    </message>
    <message>
        <source>Points added in one change</source>
        <translation>Points ajoutés en une opération</translation>
    </message>
    <message>
        <source>Points added in a day</source>
        <translation>Points ajoutés en une journée</translation>
    </message>
    <message>
        <source>Points removed in one change</source>
        <translation>Points retirés en une opération</translation>
    </message>
    <message>
        <source>Points removed in a day</source>
        <translation>Points retirés en une journée</translation>
    </message>
    <message>
        <source>Lock after this many minutes without use</source>
        <translation>Verrouiller après ce nombre de minutes sans utilisation</translation>
    </message>
    <message>
        <source>People…</source>
        <translation>Personnes…</translation>
    </message>
    <message>
        <source>People who sign in</source>
        <translation>Personnes qui se connectent</translation>
    </message>
    <message>
        <source>Everyone signs in at the counter. What a cashier may not do alone needs a manager&apos;s passcode.</source>
        <translation>Tout le monde se connecte au comptoir. Ce qu’un caissier ne peut pas faire seul demande le code d’un responsable.</translation>
    </message>
    <message>
        <source>Off: nobody signs in, and everyone at the counter may do everything.</source>
        <translation>Désactivé&#xa0;: personne ne se connecte, et chacun au comptoir peut tout faire.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in could not be read: </source>
        <translation>La connexion des caissiers n’a pas pu être lue&#xa0;: </translation>
    </message>
    <message>
        <source>Turn cashiers&apos; sign-in off.</source>
        <translation>Désactiver la connexion des caissiers.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in was not turned off: </source>
        <translation>La connexion des caissiers n’a pas été désactivée&#xa0;: </translation>
    </message>
</context>
<context>
    <name>ConfigureScreen</name>
    <message>
        <source>Error loading configuration: </source>
        <translation>Erreur lors du chargement de la configuration&#xa0;: </translation>
    </message>
    <message>
        <source>Error refreshing printers: </source>
        <translation>Erreur lors de l’actualisation des imprimantes&#xa0;: </translation>
    </message>
    <message>
        <source>Error saving configuration: </source>
        <translation>Erreur lors de l’enregistrement de la configuration&#xa0;: </translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Enable Payments</source>
        <translation>Activer les paiements</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>Intégration</translation>
    </message>
    <message>
        <source>Receipt Printer</source>
        <translation>Imprimante de tickets</translation>
    </message>
    <message>
        <source>Refresh printer list</source>
        <translation>Actualiser la liste des imprimantes</translation>
    </message>
    <message>
        <source>Select a printer</source>
        <translation>Choisissez une imprimante</translation>
    </message>
    <message>
        <source>No printers found. Make sure your printer is connected.</source>
        <translation>Aucune imprimante trouvée. Vérifiez que votre imprimante est branchée.</translation>
    </message>
    <message>
        <source>Keep the activity journal for</source>
        <translation>Conserver le journal d’activité pendant</translation>
    </message>
    <message>
        <source>A number of days</source>
        <translation>Nombre de jours</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Load the configuration again</source>
        <translation>Recharger la configuration</translation>
    </message>
    <message>
        <source>No longer offered by the service</source>
        <translation>N’est plus proposée par le service</translation>
    </message>
    <message>
        <source>Selected before the list was refreshed</source>
        <translation>Choisie avant l’actualisation de la liste</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
</context>
<context>
    <name>Customer</name>
    <message>
        <source>No devices</source>
        <translation>Aucun appareil</translation>
    </message>
    <message numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n appareil</numerusform>
            <numerusform>%n appareils</numerusform>
        </translation>
    </message>
    <message>
        <source>No phone</source>
        <translation>Pas de téléphone</translation>
    </message>
    <message>
        <source>No email</source>
        <translation>Pas d’e-mail</translation>
    </message>
    <message>
        <source>No birthdate</source>
        <translation>Pas de date de naissance</translation>
    </message>
</context>
<context>
    <name>DayCsv</name>
    <message>
        <source>Adjustment</source>
        <translation>Ajustement</translation>
    </message>
    <message>
        <source>Redemption</source>
        <translation>Utilisation de récompense</translation>
    </message>
    <message>
        <source>Enrollment</source>
        <translation>Inscription</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Customer ID</source>
        <translation>Identifiant client</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Récompense</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Balance before</source>
        <translation>Solde avant</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>Solde après</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Points added</source>
        <translation>Points ajoutés</translation>
    </message>
    <message>
        <source>Points removed</source>
        <translation>Points retirés</translation>
    </message>
    <message>
        <source>Rewards redeemed</source>
        <translation>Récompenses utilisées</translation>
    </message>
    <message>
        <source>Customers enrolled</source>
        <translation>Clients inscrits</translation>
    </message>
    <message>
        <source>Changes still unknown</source>
        <translation>Opérations au résultat inconnu</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>En attente d’envoi</translation>
    </message>
    <message>
        <source>Day slip</source>
        <translation>Bilan du jour</translation>
    </message>
    <message>
        <source>No changes on this day</source>
        <translation>Aucune opération ce jour-là</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>Opérations&#xa0;: %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Imprimé le %1</translation>
    </message>
    <message>
        <source>%1; balance after: %2</source>
        <translation>%1&#x202f;; solde après&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) may or may not have been applied. Load each of these customers to find out.</source>
        <translation>
            <numerusform>%Ln opération a peut-être été appliquée, ou non. Affichez son client pour le savoir.</numerusform>
            <numerusform>%Ln opérations ont peut-être été appliquées, ou non. Affichez chacun de ces clients pour le savoir.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaySlip</name>
    <message>
        <source>Day slip</source>
        <translation>Bilan du jour</translation>
    </message>
</context>
<context>
    <name>DayTotalsPanel</name>
    <message>
        <source>Totals of the day</source>
        <translation>Totaux du jour</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a figure and its value</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Endpoints</name>
    <message>
        <source>TALLYGROVE_REQUEST_TIMEOUT_MS must be a whole number of milliseconds, %1 or more, not &quot;%2&quot;</source>
        <translation>TALLYGROVE_REQUEST_TIMEOUT_MS doit être un nombre entier de millisecondes, %1 ou plus, et non «&#xa0;%2&#xa0;»</translation>
    </message>
</context>
<context>
    <name>EnrollmentCodeDialog</name>
    <message>
        <source>Enrollment Code</source>
        <translation>Code d’inscription</translation>
    </message>
    <message>
        <source>YOUR ENROLLMENT CODE:</source>
        <translation>VOTRE CODE D’INSCRIPTION&#xa0;:</translation>
    </message>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Scannez ce code avec l’application mobile pour terminer l’inscription</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>FERMER</translation>
    </message>
</context>
<context>
    <name>EnrollmentReceipt</name>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>Scannez ce code avec l’application mobile pour terminer l’inscription</translation>
    </message>
    <message>
        <source>Thank you for enrolling!</source>
        <translation>Merci pour votre inscription&#x202f;!</translation>
    </message>
</context>
<context>
    <name>HttpResponse</name>
    <message>
        <source>The connection was closed before the reply was complete</source>
        <translation>La connexion a été fermée avant la fin de la réponse</translation>
    </message>
    <message>
        <source>The reply is not an HTTP response</source>
        <translation>La réponse n’est pas une réponse HTTP</translation>
    </message>
    <message>
        <source>The reply&apos;s header is too large</source>
        <translation>L’en-tête de la réponse est trop grand</translation>
    </message>
    <message>
        <source>The reply&apos;s chunked body is not valid</source>
        <translation>Le corps en blocs (chunked) de la réponse n’est pas valide</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length is not valid</source>
        <translation>Le Content-Length de la réponse n’est pas valide</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length values disagree</source>
        <translation>Les valeurs Content-Length de la réponse se contredisent</translation>
    </message>
    <message>
        <source>The reply is too large</source>
        <translation>La réponse est trop grande</translation>
    </message>
</context>
<context>
    <name>HttpsTransaction</name>
    <message>
        <source>Connection refused</source>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Serveur introuvable</translation>
    </message>
    <message>
        <source>Secure connection failed: %1</source>
        <translation>Échec de la connexion sécurisée&#xa0;: %1</translation>
    </message>
    <message>
        <source>No reply within %1 seconds</source>
        <translation>Aucune réponse en %1 secondes</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>the name of the language translated into, in itself</comment>
        <translation>Français</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>entry %1 is not in a form this version can read</source>
        <translation>l’entrée %1 est dans un format que cette version ne sait pas lire</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>le système n’indique aucun dossier pour les données des applications</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>son journal d’écriture anticipée (WAL) est inutilisable</translation>
    </message>
    <message>
        <source>Only an addition of points can be kept to be sent later.</source>
        <translation>Seul un ajout de points peut être gardé pour être envoyé plus tard.</translation>
    </message>
    <message>
        <source>Change %1 cannot be reversed: it was not applied, or it is already reversed.</source>
        <translation>L’opération %1 ne peut pas être inversée&#xa0;: elle n’a pas été appliquée, ou elle est déjà inversée.</translation>
    </message>
    <message>
        <source>it has no entry %1</source>
        <translation>il ne contient pas d’entrée %1</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>son dossier n’a pas pu être créé</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>un dossier porte son nom</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>%1 n’a pas pu être rendu privé</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>il a été écrit par une version plus récente (%1)</translation>
    </message>
    <message>
        <source>Could not open the activity journal %1: %2</source>
        <translation>Impossible d’ouvrir le journal d’activité %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not read or write the activity journal %1: %2</source>
        <translation>Impossible de lire ou d’écrire le journal d’activité %1&#xa0;: %2</translation>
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
        <translation>Menu</translation>
    </message>
    <message>
        <source>Enrolling</source>
        <translation>Inscription en cours</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texte de recherche</translation>
    </message>
    <message>
        <source>Refresh from POS</source>
        <translation>Actualiser depuis la caisse</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produits</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Adjust points</source>
        <translation>Ajuster les points</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>Récompenses</translation>
    </message>
    <message>
        <source>ENROLL</source>
        <translation>INSCRIRE</translation>
    </message>
    <message>
        <source>Enrol this customer</source>
        <translation>Inscrire ce client</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>No rewards available</source>
        <translation>Aucune récompense disponible</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Aucune activité récente</translation>
    </message>
    <message>
        <source>The activity journal cannot be used: </source>
        <translation>Le journal d’activité est inutilisable&#xa0;: </translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: %1</source>
        <translation>Impossible d’inverser l’opération&#xa0;: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: the customer no longer has a rewards account.</source>
        <translation>Impossible d’inverser l’opération&#xa0;: le client n’a plus de compte fidélité.</translation>
    </message>
    <message>
        <source>The rewards service may have enrolled the customer. Checking…</source>
        <translation>Le service de fidélité a peut-être inscrit le client. Vérification…</translation>
    </message>
    <message>
        <source>Enrollment may have succeeded: the rewards service&apos;s reply was lost (%1), and the customer could not be checked: %2. Load the customer again before you enroll again.</source>
        <translation>L’inscription a peut-être réussi&#xa0;: la réponse du service de fidélité a été perdue (%1) et le client n’a pas pu être vérifié&#xa0;: %2. Rechargez le client avant de relancer l’inscription.</translation>
    </message>
    <message>
        <source>Enrollment failed: the rewards service&apos;s reply was lost, and the customer is still not a member. You can enroll again.</source>
        <translation>Échec de l’inscription&#xa0;: la réponse du service de fidélité a été perdue et le client n’est toujours pas membre. Vous pouvez relancer l’inscription.</translation>
    </message>
    <message>
        <source>The customer is enrolled, but the enrollment code was lost with the rewards service&apos;s reply and cannot be printed. The customer collects points at this counter as a member; for the mobile app, ask the rewards programme&apos;s support to send the customer a new code.</source>
        <translation>Le client est inscrit, mais le code d’inscription a été perdu avec la réponse du service de fidélité et ne peut pas être imprimé. Le client cumule des points à cette caisse en tant que membre&#x202f;; pour l’application mobile, demandez au support du programme de fidélité d’envoyer un nouveau code au client.</translation>
    </message>
    <message>
        <source>the enrollment of %1</source>
        <translation>l’inscription de %1</translation>
    </message>
    <message>
        <source>the redemption of %1</source>
        <translation>l’utilisation de %1</translation>
    </message>
    <message>
        <source>%1 points (%2) of %3</source>
        <translation>%1 points (%2) du %3</translation>
    </message>
    <message>
        <source>A change whose reply was lost was applied: %1.</source>
        <translation>Une opération dont la réponse a été perdue a bien été appliquée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>A change whose reply was lost was not applied: %1.</source>
        <translation>Une opération dont la réponse a été perdue n’a pas été appliquée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Changes of this customer whose outcome is still unknown: %1. See Activity.</source>
        <translation>Opérations de ce client dont le résultat est encore inconnu&#xa0;: %1. Voir «&#xa0;Activité&#xa0;».</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? You will need to reconfigure the app to use it again.</source>
        <translation>Voulez-vous vraiment vous déconnecter&#x202f;? Vous devrez reconfigurer l’application pour l’utiliser à nouveau.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>DÉCONNEXION</translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer data: </source>
        <translation>Impossible de charger les données du client&#xa0;: </translation>
    </message>
    <message>
        <source>Could not load customer data: </source>
        <translation>Impossible de charger les données du client&#xa0;: </translation>
    </message>
    <message>
        <source>Enrollment successful. Code printed.</source>
        <translation>Inscription réussie. Code imprimé.</translation>
    </message>
    <message>
        <source>Enrollment successful. Could not print code: </source>
        <translation>Inscription réussie. Impossible d’imprimer le code&#xa0;: </translation>
    </message>
    <message>
        <source>Enrollment failed: </source>
        <translation>Échec de l’inscription&#xa0;: </translation>
    </message>
    <message>
        <source>Error loading customer data: </source>
        <translation>Erreur lors du chargement des données du client&#xa0;: </translation>
    </message>
    <message>
        <source>Error loading rewards: </source>
        <translation>Erreur lors du chargement des récompenses&#xa0;: </translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer information: </source>
        <translation>Impossible de charger les informations du client&#xa0;: </translation>
    </message>
    <message>
        <source>Payment screen would open here</source>
        <translation>L’écran de paiement s’ouvrirait ici</translation>
    </message>
    <message>
        <source>Payment history screen would open here</source>
        <translation>L’écran de l’historique des paiements s’ouvrirait ici</translation>
    </message>
    <message>
        <source>Confirm payment screen would open here</source>
        <translation>L’écran de confirmation du paiement s’ouvrirait ici</translation>
    </message>
    <message>
        <source>Error during logout: </source>
        <translation>Erreur lors de la déconnexion&#xa0;: </translation>
    </message>
    <message>
        <source>Couldn&apos;t start the till link: </source>
        <translation>Impossible de démarrer la liaison caisse&#xa0;: </translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln point</numerusform>
            <numerusform>%Ln points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>PaymentButton</name>
    <message>
        <source>Payment</source>
        <translation>Paiement</translation>
    </message>
</context>
<context>
    <name>PeopleScreen</name>
    <message>
        <source>People</source>
        <translation>Personnes</translation>
    </message>
    <message>
        <source>People who sign in at this workstation</source>
        <translation>Personnes qui se connectent sur ce poste</translation>
    </message>
    <message>
        <source>Add a person</source>
        <translation>Ajouter une personne</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Nouveau code</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (%2, inactive)</source>
        <translation>%1 (%2, inactif)</translation>
    </message>
    <message>
        <source>Make cashier</source>
        <translation>Passer caissier</translation>
    </message>
    <message>
        <source>Make manager</source>
        <translation>Passer responsable</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>Les personnes n’ont pas pu être lues&#xa0;: </translation>
    </message>
    <message>
        <source>Only a manager can change the people.</source>
        <translation>Seul un responsable peut modifier les personnes.</translation>
    </message>
    <message>
        <source>%1 has a new passcode.</source>
        <translation>%1 a un nouveau code.</translation>
    </message>
</context>
<context>
    <name>PersonDialog</name>
    <message>
        <source>Add a person</source>
        <translation>Ajouter une personne</translation>
    </message>
    <message>
        <source>Turn on cashiers&apos; sign-in</source>
        <translation>Activer la connexion des caissiers</translation>
    </message>
    <message>
        <source>Name the first manager and set their passcode. From now on everyone signs in at the counter, and what a cashier may not do alone needs a manager.</source>
        <translation>Nommez le premier responsable et choisissez son code. Désormais, tout le monde se connecte au comptoir, et ce qu’un caissier ne peut pas faire seul demande un responsable.</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>New passcode for %1</source>
        <translation>Nouveau code pour %1</translation>
    </message>
    <message>
        <source>Set passcode</source>
        <translation>Définir le code</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rôle</translation>
    </message>
    <message>
        <source>Passcode (at least 6 digits)</source>
        <translation>Code (au moins 6 chiffres)</translation>
    </message>
    <message>
        <source>Passcode again</source>
        <translation>Code à nouveau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Une personne a besoin d’un nom.</translation>
    </message>
</context>
<context>
    <name>PointsDisplay</name>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Points balance</source>
        <translation>Solde de points</translation>
    </message>
</context>
<context>
    <name>PreferencesStore</name>
    <message>
        <source>No preferences store is available</source>
        <translation>Aucun stockage des préférences n’est disponible</translation>
    </message>
    <message>
        <source>Could not save the settings in %1</source>
        <translation>Impossible d’enregistrer les réglages dans %1</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>Printing receipt...</source>
        <translation>Impression du ticket…</translation>
    </message>
    <message>
        <source>If this appears instead of your receipt,</source>
        <translation>Si ce texte s’affiche à la place de votre ticket,</translation>
    </message>
    <message>
        <source>your printer may not support direct ESC/POS commands.</source>
        <translation>votre imprimante ne prend peut-être pas en charge les commandes ESC/POS directes.</translation>
    </message>
    <message>
        <source>Please check printer settings and compatibility.</source>
        <translation>Vérifiez les réglages et la compatibilité de l’imprimante.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Default System Printer</source>
        <translation>Imprimante système par défaut</translation>
    </message>
    <message>
        <source>Printer not found: </source>
        <translation>Imprimante introuvable&#xa0;: </translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>no receipt printer profile is named &quot;%1&quot;</source>
        <translation>aucun profil d’imprimante de tickets ne s’appelle «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>the printing system at %1 cannot be reached</source>
        <translation>le système d’impression à l’adresse %1 est injoignable</translation>
    </message>
    <message>
        <source>the printers cannot be listed: %1</source>
        <translation>impossible d’énumérer les imprimantes&#xa0;: %1</translation>
    </message>
    <message>
        <source>the printer %1 does not exist</source>
        <translation>l’imprimante %1 n’existe pas</translation>
    </message>
    <message>
        <source>the printer %1 cannot be queried: %2</source>
        <translation>impossible d’interroger l’imprimante %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the state of job %1 cannot be read: %2</source>
        <translation>impossible de lire l’état de la tâche d’impression %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the printer refused the job: %1</source>
        <translation>l’imprimante a refusé la tâche&#xa0;: %1</translation>
    </message>
    <message>
        <source>the document could not be sent to the printer: %1</source>
        <translation>le document n’a pas pu être envoyé à l’imprimante&#xa0;: %1</translation>
    </message>
    <message>
        <source>the printing system could not be loaded: %1</source>
        <translation>le système d’impression n’a pas pu être chargé&#xa0;: %1</translation>
    </message>
    <message>
        <source>the character at position %L1 is not in the receipt printer&apos;s table</source>
        <translation>le caractère à la position %L1 manque dans la table de l’imprimante de tickets</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; have no Windows-1252 table</source>
        <translation>les imprimantes de tickets du profil «&#xa0;%1&#xa0;» n’ont pas de table Windows-1252</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; cannot print QR codes</source>
        <translation>les imprimantes de tickets du profil «&#xa0;%1&#xa0;» ne peuvent pas imprimer de codes QR</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) are too many for a receipt printer&apos;s QR code</source>
        <translation>
            <numerusform>%Ln octet, c’est trop pour le code QR d’une imprimante de tickets</numerusform>
            <numerusform>%Ln octets, c’est trop pour le code QR d’une imprimante de tickets</numerusform>
        </translation>
    </message>
    <message>
        <source>an empty image cannot be placed</source>
        <translation>une image vide ne peut pas être placée</translation>
    </message>
    <message>
        <source>the PDF library failed with error 0x%1 (detail %2)</source>
        <translation>la bibliothèque PDF a échoué avec l’erreur 0x%1 (détail %2)</translation>
    </message>
    <message>
        <source>the PDF library cannot start a document</source>
        <translation>la bibliothèque PDF ne peut pas commencer de document</translation>
    </message>
    <message>
        <source>the PDF library has no encoding %1</source>
        <translation>la bibliothèque PDF n’a pas l’encodage %1</translation>
    </message>
    <message>
        <source>the PDF library has no standard Helvetica fonts</source>
        <translation>la bibliothèque PDF n’a pas les polices Helvetica standard</translation>
    </message>
    <message>
        <source>text was drawn before a page was added</source>
        <translation>du texte a été dessiné avant l’ajout d’une page</translation>
    </message>
    <message>
        <source>an image was drawn before a page was added</source>
        <translation>une image a été dessinée avant l’ajout d’une page</translation>
    </message>
    <message>
        <source>an image could not be written as PNG</source>
        <translation>une image n’a pas pu être écrite en PNG</translation>
    </message>
    <message>
        <source>an image could not be read from its PNG data</source>
        <translation>une image n’a pas pu être lue à partir de ses données PNG</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) do not fit in a QR code</source>
        <translation>
            <numerusform>%Ln octet ne tient pas dans un code QR</numerusform>
            <numerusform>%Ln octets ne tiennent pas dans un code QR</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The till link starts when the settings are saved.</source>
        <translation>La liaison caisse démarre à l’enregistrement des réglages.</translation>
    </message>
    <message>
        <source>The till link listens on %1 until the settings are saved.</source>
        <translation>La liaison caisse écoute sur %1 jusqu’à l’enregistrement des réglages.</translation>
    </message>
    <message>
        <source>A till called %1.</source>
        <translation>Une caisse a appelé %1.</translation>
    </message>
    <message>
        <source>No till has called in the last minute.</source>
        <translation>Aucune caisse n’a appelé depuis une minute.</translation>
    </message>
    <message>
        <source>A call without the right token was refused %1.</source>
        <translation>Un appel sans le bon jeton a été refusé %1.</translation>
    </message>
    <message>
        <source>QR code of the enrollment</source>
        <translation>QR code de l’inscription</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Date de naissance</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>Open the list of choices</source>
        <translation>Ouvrir la liste des choix</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s) ago</source>
        <translation>
            <numerusform>il y a %Ln seconde</numerusform>
            <numerusform>il y a %Ln secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program is using port %1: the till link tries it again every %Ln second(s), and listens on it once it is free.</source>
        <translation>
            <numerusform>Un autre programme utilise le port %1&#xa0;: la liaison caisse réessaie toutes les %Ln seconde et l’occupe dès qu’il est libre.</numerusform>
            <numerusform>Un autre programme utilise le port %1&#xa0;: la liaison caisse réessaie toutes les %Ln secondes et l’occupe dès qu’il est libre.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryScreen</name>
    <message>
        <source>Set up a manager again</source>
        <translation>Configurer à nouveau un responsable</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Traitement en cours</translation>
    </message>
    <message>
        <source>To set up a manager again, prove that you own this shop&apos;s rewards account: sign in with the merchant&apos;s dashboard e-mail and password. This registers the workstation with the rewards service again.</source>
        <translation>Pour configurer à nouveau un responsable, prouvez que le compte de fidélité de ce magasin vous appartient&#xa0;: connectez-vous avec l’e-mail et le mot de passe du tableau de bord du commerçant. Le poste est alors enregistré à nouveau auprès du service de fidélité.</translation>
    </message>
    <message>
        <source>Dashboard e-mail</source>
        <translation>E-mail du tableau de bord</translation>
    </message>
    <message>
        <source>Dashboard password</source>
        <translation>Mot de passe du tableau de bord</translation>
    </message>
    <message>
        <source>Register again</source>
        <translation>Enregistrer à nouveau</translation>
    </message>
    <message>
        <source>Register the workstation again</source>
        <translation>Enregistrer à nouveau le poste</translation>
    </message>
    <message>
        <source>The account is yours. Name the manager, an existing one or someone new, and set a new passcode of at least 6 digits.</source>
        <translation>Le compte est bien le vôtre. Nommez le responsable, existant ou nouveau, et choisissez un nouveau code d’au moins 6 chiffres.</translation>
    </message>
    <message>
        <source>Manager&apos;s name</source>
        <translation>Nom du responsable</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>Nouveau code</translation>
    </message>
    <message>
        <source>New passcode again</source>
        <translation>Nouveau code à nouveau</translation>
    </message>
    <message>
        <source>Set passcode and sign in</source>
        <translation>Définir le code et se connecter</translation>
    </message>
    <message>
        <source>The rewards service may have registered the workstation, but its reply was lost (%1). Register again: a new registration replaces the lost one.</source>
        <translation>Le service de fidélité a peut-être enregistré le poste, mais sa réponse a été perdue (%1). Enregistrez-le à nouveau&#xa0;: un nouvel enregistrement remplace celui qui a été perdu.</translation>
    </message>
    <message>
        <source>Not accepted: </source>
        <translation>Refusé&#xa0;: </translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Register</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Registering</source>
        <translation>Enregistrement en cours</translation>
    </message>
    <message>
        <source>System Description</source>
        <translation>Description du poste</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Registration failed</source>
        <translation>Échec de l’enregistrement</translation>
    </message>
    <message>
        <source>Error during registration: the rewards service may have registered this workstation, but its reply was lost (%1). Register again: a new registration of this workstation replaces the lost one.</source>
        <translation>Erreur lors de l’enregistrement&#xa0;: le service de fidélité a peut-être enregistré ce poste, mais sa réponse a été perdue (%1). Enregistrez-le à nouveau&#xa0;: un nouvel enregistrement de ce poste remplace celui qui a été perdu.</translation>
    </message>
    <message>
        <source>Error during registration: </source>
        <translation>Erreur lors de l’enregistrement&#xa0;: </translation>
    </message>
</context>
<context>
    <name>RewardRow</name>
    <message>
        <source>expires in %1</source>
        <translation>expire dans %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln point</numerusform>
            <numerusform>%Ln points</numerusform>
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
        <translation>%1 j</translation>
    </message>
</context>
<context>
    <name>ScreenFrame</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%Ln pt(s)</source>
        <translation>
            <numerusform>%Ln pt</numerusform>
            <numerusform>%Ln pts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>Search Customer</source>
        <translation>Rechercher un client</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texte de recherche</translation>
    </message>
    <message>
        <source>Search message</source>
        <translation>Message de recherche</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Résultats de recherche</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Error performing search: </source>
        <translation>Erreur lors de la recherche&#xa0;: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Recherche en cours</translation>
    </message>
</context>
<context>
    <name>ServiceExchange</name>
    <message>
        <source>The rewards service may have applied the change, but a gateway answered %1 to %2</source>
        <translation>Le service de fidélité a peut-être appliqué l’opération, mais une passerelle a répondu %1 à %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply to %1 is not as expected: %2</source>
        <translation>La réponse du service de fidélité à %1 n’est pas celle attendue&#xa0;: %2</translation>
    </message>
    <message>
        <source>The rewards service address is not an https address: %1</source>
        <translation>L’adresse du service de fidélité n’est pas une adresse https&#xa0;: %1</translation>
    </message>
    <message>
        <source>The certificate authority file %1 holds no PEM certificate</source>
        <translation>Le fichier d’autorité de certification %1 ne contient aucun certificat PEM</translation>
    </message>
    <message>
        <source>Could not reach the rewards service (%1): %2</source>
        <translation>Impossible de joindre le service de fidélité (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply was lost (%1): %2</source>
        <translation>La réponse du service de fidélité a été perdue (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change, but its reply was lost (%1): %2</source>
        <translation>Le service de fidélité a peut-être appliqué l’opération, mais sa réponse a été perdue (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is nested more than %1 levels deep (%2)</source>
        <translation>La réponse du service de fidélité est imbriquée sur plus de %1 niveaux (%2)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not JSON (%1)</source>
        <translation>La réponse du service de fidélité n’est pas du JSON (%1)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not valid %1 text</source>
        <translation>La réponse du service de fidélité n’est pas un texte %1 valide</translation>
    </message>
    <message>
        <source>The %1 is not a JSON object</source>
        <translation>L’élément «&#xa0;%1&#xa0;» n’est pas un objet JSON</translation>
    </message>
</context>
<context>
    <name>SideDrawer</name>
    <message>
        <source>Side menu</source>
        <translation>Menu latéral</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Paiements</translation>
    </message>
    <message>
        <source>Confirm Payment</source>
        <translation>Confirmer le paiement</translation>
    </message>
    <message>
        <source>Enrollment Code</source>
        <translation>Code d’inscription</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Déconnexion</translation>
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
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Checking the passcode</source>
        <translation>Vérification du code</translation>
    </message>
    <message>
        <source>Who is at the counter?</source>
        <translation>Qui est au comptoir&#xa0;?</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Votre nom</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Forgot passcode?</source>
        <translation>Code oublié&#xa0;?</translation>
    </message>
    <message>
        <source>Forgot passcode? Set up a manager again</source>
        <translation>Code oublié&#xa0;? Configurer à nouveau un responsable</translation>
    </message>
    <message>
        <source>Nobody can sign in on this workstation. A manager can set up again with &quot;Forgot passcode?&quot;.</source>
        <translation>Personne ne peut se connecter sur ce poste. Un responsable peut être configuré à nouveau avec «&#xa0;Code oublié&#xa0;?&#xa0;».</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>Les personnes n’ont pas pu être lues&#xa0;: </translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>Le code n’a pas pu être vérifié&#xa0;: </translation>
    </message>
</context>
<context>
    <name>Staff</name>
    <message>
        <source>The passcode library could not be started.</source>
        <translation>La bibliothèque des codes n’a pas pu démarrer.</translation>
    </message>
    <message>
        <source>A passcode has digits only.</source>
        <translation>Un code ne contient que des chiffres.</translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at least %Ln digit(s).</source>
        <translation>
            <numerusform>Un code a au moins %Ln chiffre.</numerusform>
            <numerusform>Un code a au moins %Ln chiffres.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at most %Ln digit(s).</source>
        <translation>
            <numerusform>Un code a au plus %Ln chiffre.</numerusform>
            <numerusform>Un code a au plus %Ln chiffres.</numerusform>
        </translation>
    </message>
    <message>
        <source>The two passcodes are not the same.</source>
        <translation>Les deux codes ne sont pas identiques.</translation>
    </message>
    <message>
        <source>The passcode could not be protected: the workstation is short of memory.</source>
        <translation>Le code n’a pas pu être protégé&#xa0;: le poste manque de mémoire.</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>%1 n’a pas pu être rendu privé</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>son dossier n’a pas pu être créé</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>un dossier porte son nom</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>il a été écrit par une version plus récente (%1)</translation>
    </message>
    <message>
        <source>Could not open the people file %1: %2</source>
        <translation>Impossible d’ouvrir le fichier des personnes %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not read or write the people file %1: %2</source>
        <translation>Impossible de lire ou d’écrire le fichier des personnes %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>le système n’indique aucun dossier pour les données d’application</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>son journal d’écriture anticipée ne peut pas être utilisé</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>Une personne a besoin d’un nom.</translation>
    </message>
    <message numerus="yes">
        <source>A name has at most %Ln character(s).</source>
        <translation>
            <numerusform>Un nom a au plus %Ln caractère.</numerusform>
            <numerusform>Un nom a au plus %Ln caractères.</numerusform>
        </translation>
    </message>
    <message>
        <source>Someone is already called %1.</source>
        <translation>Quelqu’un s’appelle déjà %1.</translation>
    </message>
    <message>
        <source>That person is no longer on this workstation.</source>
        <translation>Cette personne n’est plus sur ce poste.</translation>
    </message>
    <message>
        <source>%1 is the only active manager. Make someone else a manager first.</source>
        <translation>%1 est le seul responsable actif. Nommez d’abord quelqu’un d’autre responsable.</translation>
    </message>
    <message>
        <source>The rewards service did not register the workstation.</source>
        <translation>Le service de fidélité n’a pas enregistré le poste.</translation>
    </message>
    <message>
        <source>Sign in with the dashboard e-mail and password first.</source>
        <translation>Connectez-vous d’abord avec l’e-mail et le mot de passe du tableau de bord.</translation>
    </message>
    <message>
        <source>Only an active manager can turn cashiers&apos; sign-in off.</source>
        <translation>Seul un responsable actif peut désactiver la connexion des caissiers.</translation>
    </message>
    <message>
        <source>A points limit is a whole number from 0 to %1.</source>
        <translation>Une limite de points est un nombre entier de 0 à %1.</translation>
    </message>
    <message>
        <source>The counter locks after %1 to %2 minutes without use.</source>
        <translation>Le comptoir se verrouille après %1 à %2 minutes sans utilisation.</translation>
    </message>
    <message numerus="yes">
        <source>This change adds %1 point(s); a cashier may add at most %2 in one change.</source>
        <translation>
            <numerusform>Cette opération ajoute %1 point&#xa0;; un caissier peut ajouter au plus %2 en une opération.</numerusform>
            <numerusform>Cette opération ajoute %1 points&#xa0;; un caissier peut ajouter au plus %2 en une opération.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change removes %1 point(s); a cashier may remove at most %2 in one change.</source>
        <translation>
            <numerusform>Cette opération retire %1 point&#xa0;; un caissier peut retirer au plus %2 en une opération.</numerusform>
            <numerusform>Cette opération retire %1 points&#xa0;; un caissier peut retirer au plus %2 en une opération.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be added today; a cashier may add at most %2 a day.</source>
        <translation>
            <numerusform>Avec cette opération, %1 point serait ajouté aujourd’hui&#xa0;; un caissier peut ajouter au plus %2 par jour.</numerusform>
            <numerusform>Avec cette opération, %1 points seraient ajoutés aujourd’hui&#xa0;; un caissier peut ajouter au plus %2 par jour.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be removed today; a cashier may remove at most %2 a day.</source>
        <translation>
            <numerusform>Avec cette opération, %1 point serait retiré aujourd’hui&#xa0;; un caissier peut retirer au plus %2 par jour.</numerusform>
            <numerusform>Avec cette opération, %1 points seraient retirés aujourd’hui&#xa0;; un caissier peut retirer au plus %2 par jour.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StaffGate</name>
    <message>
        <source>Could not find out whether cashiers sign in: </source>
        <translation>Impossible de savoir si les caissiers se connectent&#xa0;: </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>StaffTexts</name>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln second(s).</source>
        <translation>
            <numerusform>Trop de codes incorrects. Réessayez dans %Ln seconde.</numerusform>
            <numerusform>Trop de codes incorrects. Réessayez dans %Ln secondes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln minute(s).</source>
        <translation>
            <numerusform>Trop de codes incorrects. Réessayez dans %Ln minute.</numerusform>
            <numerusform>Trop de codes incorrects. Réessayez dans %Ln minutes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>Caissier</translation>
    </message>
    <message>
        <source>Only an active manager can approve.</source>
        <translation>Seul un responsable actif peut approuver.</translation>
    </message>
    <message>
        <source>This person can no longer sign in here.</source>
        <translation>Cette personne ne peut plus se connecter ici.</translation>
    </message>
    <message>
        <source>The wait is over. Type the passcode again.</source>
        <translation>L’attente est terminée. Saisissez à nouveau le code.</translation>
    </message>
    <message numerus="yes">
        <source>Wrong passcode. %Ln more attempt(s) before a wait.</source>
        <translation>
            <numerusform>Code incorrect. Encore %Ln essai avant une attente.</numerusform>
            <numerusform>Code incorrect. Encore %Ln essais avant une attente.</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong passcode.</source>
        <translation>Code incorrect.</translation>
    </message>
</context>
<context>
    <name>TillLink</name>
    <message>
        <source>Could not open %1: %2</source>
        <translation>Impossible d’ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The till link stays on %1.</source>
        <translation>La liaison caisse reste sur %1.</translation>
    </message>
    <message numerus="yes">
        <source>Another program holds %1; the till link tries it again every %n second(s).</source>
        <translation>
            <numerusform>Un autre programme occupe %1&#xa0;; la liaison caisse réessaie toutes les %n seconde.</numerusform>
            <numerusform>Un autre programme occupe %1&#xa0;; la liaison caisse réessaie toutes les %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLinkPanel</name>
    <message>
        <source>Till link port</source>
        <translation>Port de la liaison caisse</translation>
    </message>
    <message>
        <source>Till link token</source>
        <translation>Jeton de la liaison caisse</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Show token</source>
        <translation>Afficher le jeton</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy token</source>
        <translation>Copier le jeton</translation>
    </message>
    <message>
        <source>New token</source>
        <translation>Nouveau jeton</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Jeton</translation>
    </message>
    <message>
        <source>Error loading the till link: </source>
        <translation>Erreur lors du chargement de la liaison caisse&#xa0;: </translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Hide token</source>
        <translation>Masquer le jeton</translation>
    </message>
    <message>
        <source>New token made. The old one no longer works: give the till the new one.</source>
        <translation>Nouveau jeton créé. L’ancien ne fonctionne plus&#xa0;: donnez le nouveau à la caisse.</translation>
    </message>
    <message>
        <source>Error making a new token: </source>
        <translation>Erreur lors de la création d’un nouveau jeton&#xa0;: </translation>
    </message>
    <message>
        <source>Make a new token? The current one stops working at once, and the till is refused until it is given the new one.</source>
        <translation>Créer un nouveau jeton&#x202f;? L’actuel cesse aussitôt de fonctionner, et la caisse est refusée tant qu’elle n’a pas reçu le nouveau.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Make a new token</source>
        <translation>Créer un nouveau jeton</translation>
    </message>
    <message numerus="yes">
        <source>Token copied. It leaves the clipboard in %Ln second(s).</source>
        <translation>
            <numerusform>Jeton copié. Il sera retiré du presse-papiers dans %Ln seconde.</numerusform>
            <numerusform>Jeton copié. Il sera retiré du presse-papiers dans %Ln secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillPortWarning</name>
    <message numerus="yes">
        <source>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second(s).</source>
        <translation>
            <numerusform>La caisse ne peut pas joindre Tally Grove Rewards&#xa0;: un autre programme utilise le port de la liaison caisse, %1, et une caisse qui y envoie ses demandes donne son jeton à ce programme. Fermez ce programme ou choisissez un autre port dans Configurer. Le port est réessayé toutes les %Ln seconde.</numerusform>
            <numerusform>La caisse ne peut pas joindre Tally Grove Rewards&#xa0;: un autre programme utilise le port de la liaison caisse, %1, et une caisse qui y envoie ses demandes donne son jeton à ce programme. Fermez ce programme ou choisissez un autre port dans Configurer. Le port est réessayé toutes les %Ln secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Till link warning</source>
        <translation>Alerte de la liaison caisse</translation>
    </message>
    <message>
        <source>Try again now</source>
        <translation>Réessayer maintenant</translation>
    </message>
    <message>
        <source>Try the till link&apos;s port again now</source>
        <translation>Réessayer maintenant le port de la liaison caisse</translation>
    </message>
</context>
<context>
    <name>counterside</name>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session: its window is now in front.</source>
        <translation>Tally Grove Rewards est déjà ouvert dans cette session&#xa0;: sa fenêtre est maintenant au premier plan.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session but does not answer.</source>
        <translation>Tally Grove Rewards est déjà ouvert dans cette session, mais ne répond pas.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards was started again: its window is brought to the front.</source>
        <translation>Tally Grove Rewards a été relancé&#xa0;: sa fenêtre passe au premier plan.</translation>
    </message>
    <message>
        <source>Cannot tell whether Tally Grove Rewards already runs in this desktop session: there is no folder that only this user can enter. It runs without that check.</source>
        <translation>Impossible de savoir si Tally Grove Rewards est déjà ouvert dans cette session&#xa0;: aucun dossier n’est réservé à cet utilisateur seul. Il s’ouvre sans cette vérification.</translation>
    </message>
</context>
</TS>
