<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppStartPage</name>
    <message numerus="yes">
        <source>Trying again in %Ln second(s)</source>
        <translation>
            <numerusform>Trying again in %Ln second</numerusform>
            <numerusform>Trying again in %Ln seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Customer</name>
    <message numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n devices</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message numerus="yes">
        <source>%Ln change(s) may or may not have been applied. Load each of these customers to find out.</source>
        <translation>
            <numerusform>%Ln change may or may not have been applied. Load its customer to find out.</numerusform>
            <numerusform>%Ln changes may or may not have been applied. Load each of these customers to find out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln point</numerusform>
            <numerusform>%Ln points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message numerus="yes">
        <source>%Ln byte(s) are too many for a receipt printer&apos;s QR code</source>
        <translation>
            <numerusform>%Ln byte is too many for a receipt printer&apos;s QR code</numerusform>
            <numerusform>%Ln bytes are too many for a receipt printer&apos;s QR code</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) do not fit in a QR code</source>
        <translation>
            <numerusform>%Ln byte does not fit in a QR code</numerusform>
            <numerusform>%Ln bytes do not fit in a QR code</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%Ln second(s) ago</source>
        <translation>
            <numerusform>%Ln second ago</numerusform>
            <numerusform>%Ln seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program is using port %1: the till link tries it again every %Ln second(s), and listens on it once it is free.</source>
        <translation>
            <numerusform>Another program is using port %1: the till link tries it again every %Ln second, and listens on it once it is free.</numerusform>
            <numerusform>Another program is using port %1: the till link tries it again every %Ln seconds, and listens on it once it is free.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RewardRow</name>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln point</numerusform>
            <numerusform>%Ln points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%Ln pt(s)</source>
        <translation>
            <numerusform>%Ln pts</numerusform>
            <numerusform>%Ln pts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Staff</name>
    <message numerus="yes">
        <source>A passcode has at least %Ln digit(s).</source>
        <translation>
            <numerusform>A passcode has at least %Ln digit.</numerusform>
            <numerusform>A passcode has at least %Ln digits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at most %Ln digit(s).</source>
        <translation>
            <numerusform>A passcode has at most %Ln digit.</numerusform>
            <numerusform>A passcode has at most %Ln digits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A name has at most %Ln character(s).</source>
        <translation>
            <numerusform>A name has at most %Ln character.</numerusform>
            <numerusform>A name has at most %Ln characters.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change adds %1 point(s); a cashier may add at most %2 in one change.</source>
        <translation>
            <numerusform>This change adds %1 point; a cashier may add at most %2 in one change.</numerusform>
            <numerusform>This change adds %1 points; a cashier may add at most %2 in one change.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change removes %1 point(s); a cashier may remove at most %2 in one change.</source>
        <translation>
            <numerusform>This change removes %1 point; a cashier may remove at most %2 in one change.</numerusform>
            <numerusform>This change removes %1 points; a cashier may remove at most %2 in one change.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be added today; a cashier may add at most %2 a day.</source>
        <translation>
            <numerusform>With this change, %1 point would be added today; a cashier may add at most %2 a day.</numerusform>
            <numerusform>With this change, %1 points would be added today; a cashier may add at most %2 a day.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be removed today; a cashier may remove at most %2 a day.</source>
        <translation>
            <numerusform>With this change, %1 point would be removed today; a cashier may remove at most %2 a day.</numerusform>
            <numerusform>With this change, %1 points would be removed today; a cashier may remove at most %2 a day.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StaffTexts</name>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln second(s).</source>
        <translation>
            <numerusform>Too many wrong passcodes. Try again in %Ln second.</numerusform>
            <numerusform>Too many wrong passcodes. Try again in %Ln seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln minute(s).</source>
        <translation>
            <numerusform>Too many wrong passcodes. Try again in %Ln minute.</numerusform>
            <numerusform>Too many wrong passcodes. Try again in %Ln minutes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong passcode. %Ln more attempt(s) before a wait.</source>
        <translation>
            <numerusform>Wrong passcode. %Ln more attempt before a wait.</numerusform>
            <numerusform>Wrong passcode. %Ln more attempts before a wait.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLink</name>
    <message numerus="yes">
        <source>Another program holds %1; the till link tries it again every %n second(s).</source>
        <translation>
            <numerusform>Another program holds %1; the till link tries it again every %n second.</numerusform>
            <numerusform>Another program holds %1; the till link tries it again every %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLinkPanel</name>
    <message numerus="yes">
        <source>Token copied. It leaves the clipboard in %Ln second(s).</source>
        <translation>
            <numerusform>Token copied. It leaves the clipboard in %Ln second.</numerusform>
            <numerusform>Token copied. It leaves the clipboard in %Ln seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillPortWarning</name>
    <message numerus="yes">
        <source>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second(s).</source>
        <translation>
            <numerusform>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second.</numerusform>
            <numerusform>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln seconds.</numerusform>
        </translation>
    </message>
</context>
</TS>
