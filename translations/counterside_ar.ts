<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>ActivityModel</name>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>التغيير</translation>
    </message>
    <message>
        <source>Reason / reward</source>
        <translation>السبب / المكافأة</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>الرصيد بعدها</translation>
    </message>
</context>
<context>
    <name>ActivityScreen</name>
    <message>
        <source>Activity</source>
        <translation>النشاط</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>جارٍ الطباعة</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Earlier day</source>
        <translation>اليوم السابق</translation>
    </message>
    <message>
        <source>Later day</source>
        <translation>اليوم التالي</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Changes of the day</source>
        <translation>عمليات اليوم</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>عكس</translation>
    </message>
    <message>
        <source>Open Adjust points with the opposite change (Enter on the list)</source>
        <translation>فتح تعديل النقاط بالتغيير المعاكس (Enter في القائمة)</translation>
    </message>
    <message>
        <source>Cancel waiting change</source>
        <translation>إلغاء العملية المعلّقة</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>تصدير CSV</translation>
    </message>
    <message>
        <source>Print day</source>
        <translation>طباعة اليوم</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the activity journal: %1</source>
        <translation>تعذّرت قراءة سجل النشاط: %1</translation>
    </message>
    <message>
        <source>Cancel the change of %1 points for %2? It will not be sent to the rewards service.</source>
        <translation>هل تريد إلغاء تغيير النقاط (%1) للعميل %2؟ لن تُرسل العملية إلى خدمة المكافآت.</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>الإبقاء عليها</translation>
    </message>
    <message>
        <source>Cancel the change</source>
        <translation>إلغاء العملية</translation>
    </message>
    <message>
        <source>Change cancelled: it will not be sent.</source>
        <translation>أُلغيت العملية: لن تُرسل.</translation>
    </message>
    <message>
        <source>That change is no longer waiting: it has been sent.</source>
        <translation>لم تعد هذه العملية معلّقة: لقد أُرسلت.</translation>
    </message>
    <message>
        <source>Couldn&apos;t cancel the change: %1</source>
        <translation>تعذّر إلغاء العملية: %1</translation>
    </message>
    <message>
        <source>Today, %1</source>
        <translation>اليوم، %1</translation>
    </message>
    <message>
        <source>No changes on this day.</source>
        <translation>لا توجد عمليات في هذا اليوم.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: no printer was found.</source>
        <translation>تعذّرت طباعة كشف اليوم: لم يُعثر على طابعة.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip: %1</source>
        <translation>تعذّرت طباعة كشف اليوم: %1</translation>
    </message>
    <message>
        <source>Day slip printed.</source>
        <translation>تمت طباعة كشف اليوم.</translation>
    </message>
    <message>
        <source>Couldn&apos;t print the day slip. Check the receipt printer in Configure.</source>
        <translation>تعذّرت طباعة كشف اليوم. تحقق من طابعة الإيصالات في الإعدادات.</translation>
    </message>
    <message>
        <source>activity-%1.csv</source>
        <translation>activity-%1.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>ملفات CSV (*.csv)</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>تم حفظ %1.</translation>
    </message>
    <message>
        <source>Couldn&apos;t export the CSV file: %1</source>
        <translation>تعذّر تصدير ملف CSV: %1</translation>
    </message>
    <message>
        <source>Reading the activity journal…</source>
        <translation>جارٍ قراءة سجل النشاط…</translation>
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
        <translation>تم التسجيل</translation>
    </message>
    <message>
        <source>Reward: %1</source>
        <translation>المكافأة: %1</translation>
    </message>
    <message>
        <source>Not known yet</source>
        <translation>غير معروفة بعد</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>طُبّقت</translation>
    </message>
    <message>
        <source>Refused by the service</source>
        <translation>رفضتها الخدمة</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>لم تُرسل</translation>
    </message>
    <message>
        <source>Unknown: the reply was lost</source>
        <translation>غير معروفة: فُقد الرد</translation>
    </message>
    <message>
        <source>Applied (found by reading the balance back)</source>
        <translation>طُبّقت (تبيّن ذلك من قراءة الرصيد)</translation>
    </message>
    <message>
        <source>Not applied (found by reading the balance back)</source>
        <translation>لم تُطبّق (تبيّن ذلك من قراءة الرصيد)</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>بانتظار الإرسال</translation>
    </message>
    <message>
        <source>Cancelled before it was sent</source>
        <translation>أُلغيت قبل إرسالها</translation>
    </message>
    <message>
        <source>%1, reversed since</source>
        <comment>an outcome, then that the change was reversed</comment>
        <translation>%1، ثم عُكست</translation>
    </message>
</context>
<context>
    <name>AdjustPointsScreen</name>
    <message>
        <source>Couldn&apos;t adjust points: </source>
        <translation>تعذّر تعديل النقاط: </translation>
    </message>
    <message>
        <source>Adjust Points</source>
        <translation>تعديل النقاط</translation>
    </message>
    <message>
        <source>Send again anyway</source>
        <translation>إعادة الإرسال رغم ذلك</translation>
    </message>
    <message>
        <source>Send the change again although it may have been applied already</source>
        <translation>إعادة إرسال العملية مع أنها ربما طُبّقت بالفعل</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change. Checking the balance…</source>
        <translation>ربما طبّقت خدمة المكافآت العملية. جارٍ التحقق من الرصيد…</translation>
    </message>
    <message>
        <source>Applied: the balance is now %1</source>
        <translation>طُبّقت: الرصيد الآن %1</translation>
    </message>
    <message>
        <source>The rewards service has the change, but the activity journal could not be updated: %1</source>
        <translation>استلمت خدمة المكافآت العملية، لكن تعذّر تحديث سجل النشاط: %1</translation>
    </message>
    <message>
        <source>The reward was not redeemed: the rewards service still offers it. You can send it again.</source>
        <translation>لم تُستبدل المكافأة: لا تزال خدمة المكافآت تعرضها. يمكنك إرسالها مجددًا.</translation>
    </message>
    <message>
        <source>The change was not applied: the balance is still %1. You can send it again.</source>
        <translation>لم تُطبّق العملية: لا يزال الرصيد %1. يمكنك إرسالها مجددًا.</translation>
    </message>
    <message>
        <source>The rewards service may have redeemed the reward.</source>
        <translation>ربما استبدلت خدمة المكافآت المكافأة.</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change.</source>
        <translation>ربما طبّقت خدمة المكافآت العملية.</translation>
    </message>
    <message>
        <source>The balance now reads %1, which is neither the balance before the change nor the balance after it.</source>
        <translation>الرصيد الآن %1، وهو ليس الرصيد قبل العملية ولا الرصيد بعدها.</translation>
    </message>
    <message>
        <source>The balance could not be read back: %1.</source>
        <translation>تعذّرت قراءة الرصيد: %1.</translation>
    </message>
    <message>
        <source>Check the customer&apos;s account before you send it again with &quot;Send again anyway&quot;.</source>
        <translation>تحقق من حساب العميل قبل إعادة الإرسال باستخدام «إعادة الإرسال رغم ذلك».</translation>
    </message>
    <message>
        <source>The change was not sent. It can be kept and sent as soon as the rewards service answers again.</source>
        <translation>لم تُرسل العملية. يمكن الاحتفاظ بها وإرسالها فور استجابة خدمة المكافآت مجددًا.</translation>
    </message>
    <message>
        <source>Send later</source>
        <translation>إرسال لاحقًا</translation>
    </message>
    <message>
        <source>Kept: the change goes out as soon as the rewards service answers again.</source>
        <translation>تم الاحتفاظ بها: ستُرسل العملية فور استجابة خدمة المكافآت مجددًا.</translation>
    </message>
    <message>
        <source>Adjusting points</source>
        <translation>جارٍ تعديل النقاط</translation>
    </message>
    <message>
        <source>Switch between adding and removing points</source>
        <translation>التبديل بين إضافة النقاط وخصمها</translation>
    </message>
    <message>
        <source>Add points, click to remove</source>
        <translation>إضافة نقاط، انقر للخصم</translation>
    </message>
    <message>
        <source>Remove points, click to add</source>
        <translation>خصم نقاط، انقر للإضافة</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>النقاط</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>خصم</translation>
    </message>
</context>
<context>
    <name>AppEntry</name>
    <message>
        <source>Tally Grove Rewards cannot start.</source>
        <translation>تعذّر تشغيل Tally Grove Rewards.</translation>
    </message>
</context>
<context>
    <name>AppStartPage</name>
    <message>
        <source>Initializing...</source>
        <translation>جارٍ التهيئة...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Next try</source>
        <translation>المحاولة التالية</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Validating credentials...</source>
        <translation>جارٍ التحقق من بيانات الدخول...</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>خطأ غير معروف</translation>
    </message>
    <message>
        <source>Can&apos;t reach the rewards service</source>
        <translation>تعذّر الوصول إلى خدمة المكافآت</translation>
    </message>
    <message>
        <source>Registration required</source>
        <translation>يلزم تسجيل الجهاز</translation>
    </message>
    <message numerus="yes">
        <source>Trying again in %Ln second(s)</source>
        <translation>
            <numerusform>إعادة المحاولة خلال %Ln ثانية</numerusform>
            <numerusform>إعادة المحاولة خلال ثانية واحدة</numerusform>
            <numerusform>إعادة المحاولة خلال ثانيتين</numerusform>
            <numerusform>إعادة المحاولة خلال %Ln ثوانٍ</numerusform>
            <numerusform>إعادة المحاولة خلال %Ln ثانية</numerusform>
            <numerusform>إعادة المحاولة خلال %Ln ثانية</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ApprovalDialog</name>
    <message>
        <source>Manager approval</source>
        <translation>موافقة المدير</translation>
    </message>
    <message>
        <source>A manager approves it with their passcode.</source>
        <translation>يوافق عليه أحد المديرين برمز المرور الخاص به.</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>مدير</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>رمز المرور</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>موافقة</translation>
    </message>
    <message>
        <source>No active manager is set up on this workstation.</source>
        <translation>لا يوجد مدير نشط على هذا الجهاز.</translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>تعذّر التحقق من رمز المرور: </translation>
    </message>
</context>
<context>
    <name>CashiersPanel</name>
    <message>
        <source>Cashiers sign in with a passcode</source>
        <translation>يسجّل أمناء الصندوق الدخول برمز مرور</translation>
    </message>
    <message>
        <source>Without a manager, a cashier may change at most:</source>
        <translation>دون مدير، يمكن لأمين الصندوق أن يغيّر بحد أقصى:</translation>
    </message>
    <message>
        <source>Points added in one change</source>
        <translation>النقاط المضافة في عملية واحدة</translation>
    </message>
    <message>
        <source>Points added in a day</source>
        <translation>النقاط المضافة في يوم واحد</translation>
    </message>
    <message>
        <source>Points removed in one change</source>
        <translation>النقاط المخصومة في عملية واحدة</translation>
    </message>
    <message>
        <source>Points removed in a day</source>
        <translation>النقاط المخصومة في يوم واحد</translation>
    </message>
    <message>
        <source>Lock after this many minutes without use</source>
        <translation>القفل بعد هذا العدد من الدقائق دون استخدام</translation>
    </message>
    <message>
        <source>People…</source>
        <translation>الأشخاص…</translation>
    </message>
    <message>
        <source>People who sign in</source>
        <translation>الأشخاص الذين يسجّلون الدخول</translation>
    </message>
    <message>
        <source>Everyone signs in at the counter. What a cashier may not do alone needs a manager&apos;s passcode.</source>
        <translation>يسجّل الجميع الدخول عند نقطة البيع. ما لا يستطيع أمين الصندوق فعله بمفرده يحتاج إلى رمز مرور مدير.</translation>
    </message>
    <message>
        <source>Off: nobody signs in, and everyone at the counter may do everything.</source>
        <translation>متوقف: لا أحد يسجّل الدخول، ويمكن لأي شخص عند نقطة البيع فعل كل شيء.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in could not be read: </source>
        <translation>تعذّرت قراءة إعداد تسجيل دخول أمناء الصندوق: </translation>
    </message>
    <message>
        <source>Turn cashiers&apos; sign-in off.</source>
        <translation>إيقاف تسجيل دخول أمناء الصندوق.</translation>
    </message>
    <message>
        <source>Cashiers&apos; sign-in was not turned off: </source>
        <translation>لم يُوقف تسجيل دخول أمناء الصندوق: </translation>
    </message>
</context>
<context>
    <name>ConfigureScreen</name>
    <message>
        <source>Error loading configuration: </source>
        <translation>خطأ في تحميل الإعدادات: </translation>
    </message>
    <message>
        <source>Error refreshing printers: </source>
        <translation>خطأ في تحديث الطابعات: </translation>
    </message>
    <message>
        <source>Error saving configuration: </source>
        <translation>خطأ في حفظ الإعدادات: </translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Enable Payments</source>
        <translation>تفعيل المدفوعات</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>التكامل</translation>
    </message>
    <message>
        <source>Receipt Printer</source>
        <translation>طابعة الإيصالات</translation>
    </message>
    <message>
        <source>Refresh printer list</source>
        <translation>تحديث قائمة الطابعات</translation>
    </message>
    <message>
        <source>Select a printer</source>
        <translation>اختر طابعة</translation>
    </message>
    <message>
        <source>No printers found. Make sure your printer is connected.</source>
        <translation>لم يُعثر على طابعات. تأكد من توصيل الطابعة.</translation>
    </message>
    <message>
        <source>Keep the activity journal for</source>
        <translation>الاحتفاظ بسجل النشاط لمدة</translation>
    </message>
    <message>
        <source>A number of days</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>days</source>
        <translation>يوم</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Load the configuration again</source>
        <translation>إعادة تحميل الإعدادات</translation>
    </message>
    <message>
        <source>No longer offered by the service</source>
        <translation>لم تعد الخدمة توفّره</translation>
    </message>
    <message>
        <source>Selected before the list was refreshed</source>
        <translation>اختير قبل تحديث القائمة</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>لغة النظام</translation>
    </message>
    <message>
        <source>None</source>
        <translation>بدون</translation>
    </message>
</context>
<context>
    <name>Customer</name>
    <message>
        <source>No devices</source>
        <translation>لا توجد أجهزة</translation>
    </message>
    <message numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n جهاز</numerusform>
            <numerusform>%n جهاز</numerusform>
            <numerusform>%n جهازان</numerusform>
            <numerusform>%n أجهزة</numerusform>
            <numerusform>%n جهازًا</numerusform>
            <numerusform>%n جهاز</numerusform>
        </translation>
    </message>
    <message>
        <source>No phone</source>
        <translation>لا يوجد هاتف</translation>
    </message>
    <message>
        <source>No email</source>
        <translation>لا يوجد بريد إلكتروني</translation>
    </message>
    <message>
        <source>No birthdate</source>
        <translation>لا يوجد تاريخ ميلاد</translation>
    </message>
</context>
<context>
    <name>DayCsv</name>
    <message>
        <source>Adjustment</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Redemption</source>
        <translation>استبدال</translation>
    </message>
    <message>
        <source>Enrollment</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Customer ID</source>
        <translation>رقم العميل</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>النقاط</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>المكافأة</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>Balance before</source>
        <translation>الرصيد قبلها</translation>
    </message>
    <message>
        <source>Balance after</source>
        <translation>الرصيد بعدها</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>تعذّرت كتابة %1: %2</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Points added</source>
        <translation>النقاط المضافة</translation>
    </message>
    <message>
        <source>Points removed</source>
        <translation>النقاط المخصومة</translation>
    </message>
    <message>
        <source>Rewards redeemed</source>
        <translation>المكافآت المستبدلة</translation>
    </message>
    <message>
        <source>Customers enrolled</source>
        <translation>العملاء المسجَّلون</translation>
    </message>
    <message>
        <source>Changes still unknown</source>
        <translation>عمليات نتيجتها غير معروفة</translation>
    </message>
    <message>
        <source>Waiting to be sent</source>
        <translation>بانتظار الإرسال</translation>
    </message>
    <message>
        <source>Day slip</source>
        <translation>كشف اليوم</translation>
    </message>
    <message>
        <source>No changes on this day</source>
        <translation>لا توجد عمليات في هذا اليوم</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>العمليات: %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>طُبع في %1</translation>
    </message>
    <message>
        <source>%1; balance after: %2</source>
        <translation>%1؛ الرصيد بعدها: %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln change(s) may or may not have been applied. Load each of these customers to find out.</source>
        <translation>
            <numerusform>لا عمليات قد تكون طُبّقت أو لا.</numerusform>
            <numerusform>عملية واحدة قد تكون طُبّقت أو لا. افتح عميلها للتأكد.</numerusform>
            <numerusform>عمليتان قد تكونان طُبّقتا أو لا. افتح كل عميل منهما للتأكد.</numerusform>
            <numerusform>%Ln عمليات قد تكون طُبّقت أو لا. افتح كل عميل منها للتأكد.</numerusform>
            <numerusform>%Ln عملية قد تكون طُبّقت أو لا. افتح كل عميل منها للتأكد.</numerusform>
            <numerusform>%Ln عملية قد تكون طُبّقت أو لا. افتح كل عميل منها للتأكد.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DaySlip</name>
    <message>
        <source>Day slip</source>
        <translation>كشف اليوم</translation>
    </message>
</context>
<context>
    <name>DayTotalsPanel</name>
    <message>
        <source>Totals of the day</source>
        <translation>إجماليات اليوم</translation>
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
        <translation>يجب أن تكون قيمة TALLYGROVE_REQUEST_TIMEOUT_MS عددًا صحيحًا من أجزاء الألف من الثانية، %1 أو أكثر، وليس «%2»</translation>
    </message>
</context>
<context>
    <name>EnrollmentCodeDialog</name>
    <message>
        <source>Enrollment Code</source>
        <translation>رمز التسجيل</translation>
    </message>
    <message>
        <source>YOUR ENROLLMENT CODE:</source>
        <translation>رمز التسجيل الخاص بك:</translation>
    </message>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>امسح هذا الرمز بتطبيق الجوال لإكمال التسجيل</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>EnrollmentReceipt</name>
    <message>
        <source>Scan this code with the mobile app to complete enrollment</source>
        <translation>امسح هذا الرمز بتطبيق الجوال لإكمال التسجيل</translation>
    </message>
    <message>
        <source>Thank you for enrolling!</source>
        <translation>شكرًا لتسجيلك!</translation>
    </message>
</context>
<context>
    <name>HttpResponse</name>
    <message>
        <source>The connection was closed before the reply was complete</source>
        <translation>أُغلق الاتصال قبل اكتمال الرد</translation>
    </message>
    <message>
        <source>The reply is not an HTTP response</source>
        <translation>الرد ليس استجابة HTTP</translation>
    </message>
    <message>
        <source>The reply&apos;s header is too large</source>
        <translation>ترويسة الرد كبيرة جدًا</translation>
    </message>
    <message>
        <source>The reply&apos;s chunked body is not valid</source>
        <translation>متن الرد المجزّأ غير صالح</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length is not valid</source>
        <translation>قيمة Content-Length في الرد غير صالحة</translation>
    </message>
    <message>
        <source>The reply&apos;s Content-Length values disagree</source>
        <translation>قيم Content-Length في الرد غير متطابقة</translation>
    </message>
    <message>
        <source>The reply is too large</source>
        <translation>الرد كبير جدًا</translation>
    </message>
</context>
<context>
    <name>HttpsTransaction</name>
    <message>
        <source>Connection refused</source>
        <translation>رُفض الاتصال</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>لم يُعثر على الخادم</translation>
    </message>
    <message>
        <source>Secure connection failed: %1</source>
        <translation>فشل الاتصال الآمن: %1</translation>
    </message>
    <message>
        <source>No reply within %1 seconds</source>
        <translation>لا يوجد رد خلال %1 ثانية</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>the name of the language translated into, in itself</comment>
        <translation>العربية</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>entry %1 is not in a form this version can read</source>
        <translation>الإدخال %1 بصيغة لا يستطيع هذا الإصدار قراءتها</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>لا يحدد النظام مجلدًا لبيانات التطبيقات</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>لا يمكن استخدام سجل الكتابة المسبقة الخاص به</translation>
    </message>
    <message>
        <source>Only an addition of points can be kept to be sent later.</source>
        <translation>يمكن الاحتفاظ بإضافة النقاط فقط لإرسالها لاحقًا.</translation>
    </message>
    <message>
        <source>Change %1 cannot be reversed: it was not applied, or it is already reversed.</source>
        <translation>لا يمكن عكس العملية %1: لم تُطبّق، أو سبق عكسها.</translation>
    </message>
    <message>
        <source>it has no entry %1</source>
        <translation>لا يحتوي على الإدخال %1</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>تعذّر إنشاء مجلده</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>يوجد مجلد بالاسم نفسه</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>تعذّر جعل %1 خاصًا</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>كُتب بإصدار أحدث (%1)</translation>
    </message>
    <message>
        <source>Could not open the activity journal %1: %2</source>
        <translation>تعذّر فتح سجل النشاط %1: %2</translation>
    </message>
    <message>
        <source>Could not read or write the activity journal %1: %2</source>
        <translation>تعذّرت القراءة من سجل النشاط %1 أو الكتابة فيه: %2</translation>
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
        <translation>القائمة</translation>
    </message>
    <message>
        <source>Enrolling</source>
        <translation>جارٍ التسجيل</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>نص البحث</translation>
    </message>
    <message>
        <source>Refresh from POS</source>
        <translation>تحديث من نقطة البيع</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Adjust points</source>
        <translation>تعديل النقاط</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>المكافآت</translation>
    </message>
    <message>
        <source>ENROLL</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Enrol this customer</source>
        <translation>تسجيل هذا العميل</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>النقاط</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>No rewards available</source>
        <translation>لا توجد مكافآت متاحة</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>لا يوجد نشاط حديث</translation>
    </message>
    <message>
        <source>The activity journal cannot be used: </source>
        <translation>لا يمكن استخدام سجل النشاط: </translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: %1</source>
        <translation>تعذّر عكس العملية: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t reverse the change: the customer no longer has a rewards account.</source>
        <translation>تعذّر عكس العملية: لم يعد لدى العميل حساب مكافآت.</translation>
    </message>
    <message>
        <source>The rewards service may have enrolled the customer. Checking…</source>
        <translation>ربما سجّلت خدمة المكافآت العميل. جارٍ التحقق…</translation>
    </message>
    <message>
        <source>Enrollment may have succeeded: the rewards service&apos;s reply was lost (%1), and the customer could not be checked: %2. Load the customer again before you enroll again.</source>
        <translation>ربما نجح التسجيل: فُقد رد خدمة المكافآت (%1)، وتعذّر التحقق من العميل: %2. افتح العميل مجددًا قبل إعادة التسجيل.</translation>
    </message>
    <message>
        <source>Enrollment failed: the rewards service&apos;s reply was lost, and the customer is still not a member. You can enroll again.</source>
        <translation>فشل التسجيل: فُقد رد خدمة المكافآت، ولا يزال العميل غير مسجَّل في البرنامج. يمكنك إعادة التسجيل.</translation>
    </message>
    <message>
        <source>The customer is enrolled, but the enrollment code was lost with the rewards service&apos;s reply and cannot be printed. The customer collects points at this counter as a member; for the mobile app, ask the rewards programme&apos;s support to send the customer a new code.</source>
        <translation>تم تسجيل العميل، لكن رمز التسجيل فُقد مع رد خدمة المكافآت ولا يمكن طباعته. يجمع العميل النقاط هنا بصفته عضوًا؛ ولتطبيق الجوال، اطلب من دعم برنامج المكافآت إرسال رمز جديد إلى العميل.</translation>
    </message>
    <message>
        <source>the enrollment of %1</source>
        <translation>تسجيل %1</translation>
    </message>
    <message>
        <source>the redemption of %1</source>
        <translation>استبدال %1</translation>
    </message>
    <message>
        <source>%1 points (%2) of %3</source>
        <translation>%1 نقطة (%2) بتاريخ %3</translation>
    </message>
    <message>
        <source>A change whose reply was lost was applied: %1.</source>
        <translation>طُبّقت عملية فُقد ردها: %1.</translation>
    </message>
    <message>
        <source>A change whose reply was lost was not applied: %1.</source>
        <translation>لم تُطبّق عملية فُقد ردها: %1.</translation>
    </message>
    <message>
        <source>Changes of this customer whose outcome is still unknown: %1. See Activity.</source>
        <translation>عمليات هذا العميل التي لا تزال نتيجتها غير معروفة: %1. راجع النشاط.</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? You will need to reconfigure the app to use it again.</source>
        <translation>هل تريد بالتأكيد تسجيل الخروج؟ ستحتاج إلى إعداد التطبيق من جديد لاستخدامه مرة أخرى.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>LOG OUT</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer data: </source>
        <translation>تعذّر تحميل بيانات العميل: </translation>
    </message>
    <message>
        <source>Could not load customer data: </source>
        <translation>تعذّر تحميل بيانات العميل: </translation>
    </message>
    <message>
        <source>Enrollment successful. Code printed.</source>
        <translation>تم التسجيل بنجاح. طُبع الرمز.</translation>
    </message>
    <message>
        <source>Enrollment successful. Could not print code: </source>
        <translation>تم التسجيل بنجاح. تعذّرت طباعة الرمز: </translation>
    </message>
    <message>
        <source>Enrollment failed: </source>
        <translation>فشل التسجيل: </translation>
    </message>
    <message>
        <source>Error loading customer data: </source>
        <translation>خطأ في تحميل بيانات العميل: </translation>
    </message>
    <message>
        <source>Error loading rewards: </source>
        <translation>خطأ في تحميل المكافآت: </translation>
    </message>
    <message>
        <source>Couldn&apos;t load customer information: </source>
        <translation>تعذّر تحميل معلومات العميل: </translation>
    </message>
    <message>
        <source>Payment screen would open here</source>
        <translation>ستُفتح شاشة الدفع هنا</translation>
    </message>
    <message>
        <source>Payment history screen would open here</source>
        <translation>ستُفتح شاشة سجل المدفوعات هنا</translation>
    </message>
    <message>
        <source>Confirm payment screen would open here</source>
        <translation>ستُفتح شاشة تأكيد الدفع هنا</translation>
    </message>
    <message>
        <source>Error during logout: </source>
        <translation>خطأ أثناء تسجيل الخروج: </translation>
    </message>
    <message>
        <source>Couldn&apos;t start the till link: </source>
        <translation>تعذّر تشغيل الربط بنقطة البيع: </translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>نقطة واحدة</numerusform>
            <numerusform>نقطتان</numerusform>
            <numerusform>%Ln نقاط</numerusform>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>%Ln نقطة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
</context>
<context>
    <name>PaymentButton</name>
    <message>
        <source>Payment</source>
        <translation>الدفع</translation>
    </message>
</context>
<context>
    <name>PeopleScreen</name>
    <message>
        <source>People</source>
        <translation>الأشخاص</translation>
    </message>
    <message>
        <source>People who sign in at this workstation</source>
        <translation>الأشخاص الذين يسجّلون الدخول على هذا الجهاز</translation>
    </message>
    <message>
        <source>Add a person</source>
        <translation>إضافة شخص</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>رمز مرور جديد</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (%2, inactive)</source>
        <translation>%1 (%2، غير نشط)</translation>
    </message>
    <message>
        <source>Make cashier</source>
        <translation>جعله أمين صندوق</translation>
    </message>
    <message>
        <source>Make manager</source>
        <translation>جعله مديرًا</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>تعطيل</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>تفعيل</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>تعذّرت قراءة الأشخاص: </translation>
    </message>
    <message>
        <source>Only a manager can change the people.</source>
        <translation>لا يستطيع تغيير الأشخاص إلا مدير.</translation>
    </message>
    <message>
        <source>%1 has a new passcode.</source>
        <translation>لدى %1 رمز مرور جديد.</translation>
    </message>
</context>
<context>
    <name>PersonDialog</name>
    <message>
        <source>Add a person</source>
        <translation>إضافة شخص</translation>
    </message>
    <message>
        <source>Turn on cashiers&apos; sign-in</source>
        <translation>تشغيل تسجيل دخول أمناء الصندوق</translation>
    </message>
    <message>
        <source>Name the first manager and set their passcode. From now on everyone signs in at the counter, and what a cashier may not do alone needs a manager.</source>
        <translation>سمِّ المدير الأول وحدّد رمز المرور الخاص به. من الآن فصاعدًا يسجّل الجميع الدخول عند نقطة البيع، وما لا يستطيع أمين الصندوق فعله بمفرده يحتاج إلى مدير.</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>إعادة تسمية %1</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>New passcode for %1</source>
        <translation>رمز مرور جديد لـ %1</translation>
    </message>
    <message>
        <source>Set passcode</source>
        <translation>تعيين رمز المرور</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>الدور</translation>
    </message>
    <message>
        <source>Passcode (at least 6 digits)</source>
        <translation>رمز المرور (6 أرقام على الأقل)</translation>
    </message>
    <message>
        <source>Passcode again</source>
        <translation>رمز المرور مرة أخرى</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>يحتاج الشخص إلى اسم.</translation>
    </message>
</context>
<context>
    <name>PointsDisplay</name>
    <message>
        <source>Points</source>
        <translation>النقاط</translation>
    </message>
    <message>
        <source>Points balance</source>
        <translation>رصيد النقاط</translation>
    </message>
</context>
<context>
    <name>PreferencesStore</name>
    <message>
        <source>No preferences store is available</source>
        <translation>لا يتوفر مخزن للإعدادات</translation>
    </message>
    <message>
        <source>Could not save the settings in %1</source>
        <translation>تعذّر حفظ الإعدادات في %1</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>Printing receipt...</source>
        <translation>جارٍ طباعة الإيصال...</translation>
    </message>
    <message>
        <source>If this appears instead of your receipt,</source>
        <translation>إذا ظهر هذا بدلًا من الإيصال،</translation>
    </message>
    <message>
        <source>your printer may not support direct ESC/POS commands.</source>
        <translation>فقد لا تدعم الطابعة أوامر ESC/POS المباشرة.</translation>
    </message>
    <message>
        <source>Please check printer settings and compatibility.</source>
        <translation>يُرجى التحقق من إعدادات الطابعة وتوافقها.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Default System Printer</source>
        <translation>طابعة النظام الافتراضية</translation>
    </message>
    <message>
        <source>Printer not found: </source>
        <translation>لم يُعثر على الطابعة: </translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>no receipt printer profile is named &quot;%1&quot;</source>
        <translation>لا يوجد ملف تعريف لطابعة الإيصالات باسم «%1»</translation>
    </message>
    <message>
        <source>the printing system at %1 cannot be reached</source>
        <translation>يتعذّر الوصول إلى نظام الطباعة في %1</translation>
    </message>
    <message>
        <source>the printers cannot be listed: %1</source>
        <translation>يتعذّر سرد الطابعات: %1</translation>
    </message>
    <message>
        <source>the printer %1 does not exist</source>
        <translation>الطابعة %1 غير موجودة</translation>
    </message>
    <message>
        <source>the printer %1 cannot be queried: %2</source>
        <translation>يتعذّر الاستعلام عن الطابعة %1: %2</translation>
    </message>
    <message>
        <source>the state of job %1 cannot be read: %2</source>
        <translation>تتعذّر قراءة حالة مهمة الطباعة %1: %2</translation>
    </message>
    <message>
        <source>the printer refused the job: %1</source>
        <translation>رفضت الطابعة المهمة: %1</translation>
    </message>
    <message>
        <source>the document could not be sent to the printer: %1</source>
        <translation>تعذّر إرسال المستند إلى الطابعة: %1</translation>
    </message>
    <message>
        <source>the printing system could not be loaded: %1</source>
        <translation>تعذّر تحميل نظام الطباعة: %1</translation>
    </message>
    <message>
        <source>the character at position %L1 is not in the receipt printer&apos;s table</source>
        <translation>الحرف في الموضع %L1 غير موجود في جدول طابعة الإيصالات</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; have no Windows-1252 table</source>
        <translation>طابعات الإيصالات ذات ملف التعريف «%1» ليس فيها جدول Windows-1252</translation>
    </message>
    <message>
        <source>receipt printers of the profile &quot;%1&quot; cannot print QR codes</source>
        <translation>طابعات الإيصالات ذات ملف التعريف «%1» لا تطبع رموز QR</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) are too many for a receipt printer&apos;s QR code</source>
        <translation>
            <numerusform>%Ln بايت أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
            <numerusform>بايت واحد أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
            <numerusform>بايتان أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
            <numerusform>%Ln بايتات أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
            <numerusform>%Ln بايتًا أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
            <numerusform>%Ln بايت أكثر مما يتسع له رمز QR في طابعة الإيصالات</numerusform>
        </translation>
    </message>
    <message>
        <source>an empty image cannot be placed</source>
        <translation>لا يمكن وضع صورة فارغة</translation>
    </message>
    <message>
        <source>the PDF library failed with error 0x%1 (detail %2)</source>
        <translation>فشلت مكتبة PDF بالخطأ 0x%1 (التفصيل %2)</translation>
    </message>
    <message>
        <source>the PDF library cannot start a document</source>
        <translation>لا تستطيع مكتبة PDF بدء مستند</translation>
    </message>
    <message>
        <source>the PDF library has no encoding %1</source>
        <translation>لا يوجد في مكتبة PDF الترميز %1</translation>
    </message>
    <message>
        <source>the PDF library has no standard Helvetica fonts</source>
        <translation>لا توجد في مكتبة PDF خطوط Helvetica القياسية</translation>
    </message>
    <message>
        <source>text was drawn before a page was added</source>
        <translation>رُسم نص قبل إضافة صفحة</translation>
    </message>
    <message>
        <source>an image was drawn before a page was added</source>
        <translation>رُسمت صورة قبل إضافة صفحة</translation>
    </message>
    <message>
        <source>an image could not be written as PNG</source>
        <translation>تعذّرت كتابة صورة بصيغة PNG</translation>
    </message>
    <message>
        <source>an image could not be read from its PNG data</source>
        <translation>تعذّرت قراءة صورة من بيانات PNG الخاصة بها</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte(s) do not fit in a QR code</source>
        <translation>
            <numerusform>%Ln بايت لا يتسع له رمز QR</numerusform>
            <numerusform>بايت واحد لا يتسع له رمز QR</numerusform>
            <numerusform>بايتان لا يتسع لهما رمز QR</numerusform>
            <numerusform>%Ln بايتات لا يتسع لها رمز QR</numerusform>
            <numerusform>%Ln بايتًا لا يتسع لها رمز QR</numerusform>
            <numerusform>%Ln بايت لا يتسع لها رمز QR</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The till link starts when the settings are saved.</source>
        <translation>يبدأ الربط بنقطة البيع عند حفظ الإعدادات.</translation>
    </message>
    <message>
        <source>The till link listens on %1 until the settings are saved.</source>
        <translation>يستمع الربط بنقطة البيع على %1 حتى حفظ الإعدادات.</translation>
    </message>
    <message>
        <source>A till called %1.</source>
        <translation>اتصلت نقطة بيع %1.</translation>
    </message>
    <message>
        <source>No till has called in the last minute.</source>
        <translation>لم تتصل أي نقطة بيع خلال الدقيقة الأخيرة.</translation>
    </message>
    <message>
        <source>A call without the right token was refused %1.</source>
        <translation>رُفض اتصال دون رمز الوصول الصحيح %1.</translation>
    </message>
    <message>
        <source>QR code of the enrollment</source>
        <translation>رمز QR للتسجيل</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>الأجهزة</translation>
    </message>
    <message>
        <source>Open the list of choices</source>
        <translation>فتح قائمة الخيارات</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message numerus="yes">
        <source>%Ln second(s) ago</source>
        <translation>
            <numerusform>قبل %Ln ثانية</numerusform>
            <numerusform>قبل ثانية واحدة</numerusform>
            <numerusform>قبل ثانيتين</numerusform>
            <numerusform>قبل %Ln ثوانٍ</numerusform>
            <numerusform>قبل %Ln ثانية</numerusform>
            <numerusform>قبل %Ln ثانية</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program is using port %1: the till link tries it again every %Ln second(s), and listens on it once it is free.</source>
        <translation>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل %Ln ثانية، ويستمع عليه حالما يصبح متاحًا.</numerusform>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل ثانية، ويستمع عليه حالما يصبح متاحًا.</numerusform>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل ثانيتين، ويستمع عليه حالما يصبح متاحًا.</numerusform>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل %Ln ثوانٍ، ويستمع عليه حالما يصبح متاحًا.</numerusform>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل %Ln ثانية، ويستمع عليه حالما يصبح متاحًا.</numerusform>
            <numerusform>برنامج آخر يستخدم المنفذ %1: يعيد الربط بنقطة البيع المحاولة كل %Ln ثانية، ويستمع عليه حالما يصبح متاحًا.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryScreen</name>
    <message>
        <source>Set up a manager again</source>
        <translation>إعداد مدير من جديد</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>جارٍ العمل</translation>
    </message>
    <message>
        <source>To set up a manager again, prove that you own this shop&apos;s rewards account: sign in with the merchant&apos;s dashboard e-mail and password. This registers the workstation with the rewards service again.</source>
        <translation>لإعداد مدير من جديد، أثبت أنك تملك حساب المكافآت الخاص بهذا المتجر: سجّل الدخول بالبريد الإلكتروني وكلمة المرور للوحة تحكم التاجر. يؤدي ذلك إلى تسجيل الجهاز لدى خدمة المكافآت من جديد.</translation>
    </message>
    <message>
        <source>Dashboard e-mail</source>
        <translation>البريد الإلكتروني للوحة التحكم</translation>
    </message>
    <message>
        <source>Dashboard password</source>
        <translation>كلمة مرور لوحة التحكم</translation>
    </message>
    <message>
        <source>Register again</source>
        <translation>التسجيل من جديد</translation>
    </message>
    <message>
        <source>Register the workstation again</source>
        <translation>تسجيل الجهاز من جديد</translation>
    </message>
    <message>
        <source>The account is yours. Name the manager, an existing one or someone new, and set a new passcode of at least 6 digits.</source>
        <translation>الحساب ملكك. سمِّ المدير، سواء أكان موجودًا أم جديدًا، وعيّن رمز مرور جديدًا من 6 أرقام على الأقل.</translation>
    </message>
    <message>
        <source>Manager&apos;s name</source>
        <translation>اسم المدير</translation>
    </message>
    <message>
        <source>New passcode</source>
        <translation>رمز مرور جديد</translation>
    </message>
    <message>
        <source>New passcode again</source>
        <translation>رمز المرور الجديد مرة أخرى</translation>
    </message>
    <message>
        <source>Set passcode and sign in</source>
        <translation>تعيين رمز المرور وتسجيل الدخول</translation>
    </message>
    <message>
        <source>The rewards service may have registered the workstation, but its reply was lost (%1). Register again: a new registration replaces the lost one.</source>
        <translation>ربما سجّلت خدمة المكافآت الجهاز، لكن ردها فُقد (%1). سجّل الجهاز مجددًا: التسجيل الجديد يحل محل التسجيل المفقود.</translation>
    </message>
    <message>
        <source>Not accepted: </source>
        <translation>غير مقبول: </translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Register</source>
        <translation>تسجيل الجهاز</translation>
    </message>
    <message>
        <source>Registering</source>
        <translation>جارٍ تسجيل الجهاز</translation>
    </message>
    <message>
        <source>System Description</source>
        <translation>وصف النظام</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Registration failed</source>
        <translation>فشل تسجيل الجهاز</translation>
    </message>
    <message>
        <source>Error during registration: the rewards service may have registered this workstation, but its reply was lost (%1). Register again: a new registration of this workstation replaces the lost one.</source>
        <translation>خطأ أثناء تسجيل الجهاز: ربما سجّلت خدمة المكافآت هذا الجهاز، لكن ردها فُقد (%1). سجّل الجهاز مجددًا: التسجيل الجديد لهذا الجهاز يحل محل التسجيل المفقود.</translation>
    </message>
    <message>
        <source>Error during registration: </source>
        <translation>خطأ أثناء تسجيل الجهاز: </translation>
    </message>
</context>
<context>
    <name>RewardRow</name>
    <message>
        <source>expires in %1</source>
        <translation>تنتهي خلال %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln point(s)</source>
        <translation>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>نقطة واحدة</numerusform>
            <numerusform>نقطتان</numerusform>
            <numerusform>%Ln نقاط</numerusform>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>%Ln نقطة</numerusform>
        </translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>hours a reward has left</comment>
        <translation>%1 س</translation>
    </message>
    <message>
        <source>%1d</source>
        <comment>days a reward has left</comment>
        <translation>%1 ي</translation>
    </message>
</context>
<context>
    <name>ScreenFrame</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%Ln pt(s)</source>
        <translation>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>نقطة واحدة</numerusform>
            <numerusform>نقطتان</numerusform>
            <numerusform>%Ln نقاط</numerusform>
            <numerusform>%Ln نقطة</numerusform>
            <numerusform>%Ln نقطة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>Search Customer</source>
        <translation>البحث عن عميل</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>نص البحث</translation>
    </message>
    <message>
        <source>Search message</source>
        <translation>رسالة البحث</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>نتائج البحث</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>لم يُعثر على نتائج</translation>
    </message>
    <message>
        <source>Error performing search: </source>
        <translation>خطأ أثناء البحث: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>جارٍ البحث</translation>
    </message>
</context>
<context>
    <name>ServiceExchange</name>
    <message>
        <source>The rewards service may have applied the change, but a gateway answered %1 to %2</source>
        <translation>ربما طبّقت خدمة المكافآت العملية، لكن إحدى البوابات ردّت بـ %1 على %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply to %1 is not as expected: %2</source>
        <translation>رد خدمة المكافآت على %1 ليس كما هو متوقع: %2</translation>
    </message>
    <message>
        <source>The rewards service address is not an https address: %1</source>
        <translation>عنوان خدمة المكافآت ليس عنوان https: %1</translation>
    </message>
    <message>
        <source>The certificate authority file %1 holds no PEM certificate</source>
        <translation>ملف جهة إصدار الشهادات %1 لا يحتوي على شهادة PEM</translation>
    </message>
    <message>
        <source>Could not reach the rewards service (%1): %2</source>
        <translation>تعذّر الوصول إلى خدمة المكافآت (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply was lost (%1): %2</source>
        <translation>فُقد رد خدمة المكافآت (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service may have applied the change, but its reply was lost (%1): %2</source>
        <translation>ربما طبّقت خدمة المكافآت العملية، لكن ردها فُقد (%1): %2</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is nested more than %1 levels deep (%2)</source>
        <translation>رد خدمة المكافآت متداخل بأكثر من %1 مستوى (%2)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not JSON (%1)</source>
        <translation>رد خدمة المكافآت ليس بصيغة JSON (%1)</translation>
    </message>
    <message>
        <source>The rewards service&apos;s reply is not valid %1 text</source>
        <translation>رد خدمة المكافآت ليس نصًا صالحًا بترميز %1</translation>
    </message>
    <message>
        <source>The %1 is not a JSON object</source>
        <translation>العنصر «%1» ليس كائن JSON</translation>
    </message>
</context>
<context>
    <name>SideDrawer</name>
    <message>
        <source>Side menu</source>
        <translation>القائمة الجانبية</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>المدفوعات</translation>
    </message>
    <message>
        <source>Confirm Payment</source>
        <translation>تأكيد الدفع</translation>
    </message>
    <message>
        <source>Enrollment Code</source>
        <translation>رمز التسجيل</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>النشاط</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>تسجيل الخروج</translation>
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
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Checking the passcode</source>
        <translation>جارٍ التحقق من رمز المرور</translation>
    </message>
    <message>
        <source>Who is at the counter?</source>
        <translation>من عند نقطة البيع؟</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>اسمك</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>رمز المرور</translation>
    </message>
    <message>
        <source>Forgot passcode?</source>
        <translation>هل نسيت رمز المرور؟</translation>
    </message>
    <message>
        <source>Forgot passcode? Set up a manager again</source>
        <translation>هل نسيت رمز المرور؟ إعداد مدير من جديد</translation>
    </message>
    <message>
        <source>Nobody can sign in on this workstation. A manager can set up again with &quot;Forgot passcode?&quot;.</source>
        <translation>لا يمكن لأحد تسجيل الدخول على هذا الجهاز. يمكن إعداد مدير من جديد عبر «هل نسيت رمز المرور؟».</translation>
    </message>
    <message>
        <source>The people could not be read: </source>
        <translation>تعذّرت قراءة الأشخاص: </translation>
    </message>
    <message>
        <source>The passcode could not be checked: </source>
        <translation>تعذّر التحقق من رمز المرور: </translation>
    </message>
</context>
<context>
    <name>Staff</name>
    <message>
        <source>The passcode library could not be started.</source>
        <translation>تعذّر تشغيل مكتبة رموز المرور.</translation>
    </message>
    <message>
        <source>A passcode has digits only.</source>
        <translation>يتكون رمز المرور من أرقام فقط.</translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at least %Ln digit(s).</source>
        <translation>
            <numerusform>يتكون رمز المرور من %Ln رقم على الأقل.</numerusform>
            <numerusform>يتكون رمز المرور من رقم واحد على الأقل.</numerusform>
            <numerusform>يتكون رمز المرور من رقمين على الأقل.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln أرقام على الأقل.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln رقمًا على الأقل.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln رقم على الأقل.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A passcode has at most %Ln digit(s).</source>
        <translation>
            <numerusform>يتكون رمز المرور من %Ln رقم على الأكثر.</numerusform>
            <numerusform>يتكون رمز المرور من رقم واحد على الأكثر.</numerusform>
            <numerusform>يتكون رمز المرور من رقمين على الأكثر.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln أرقام على الأكثر.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln رقمًا على الأكثر.</numerusform>
            <numerusform>يتكون رمز المرور من %Ln رقم على الأكثر.</numerusform>
        </translation>
    </message>
    <message>
        <source>The two passcodes are not the same.</source>
        <translation>رمزا المرور غير متطابقين.</translation>
    </message>
    <message>
        <source>The passcode could not be protected: the workstation is short of memory.</source>
        <translation>تعذّرت حماية رمز المرور: ذاكرة الجهاز غير كافية.</translation>
    </message>
    <message>
        <source>%1 could not be made private</source>
        <translation>تعذّر جعل %1 خاصًا</translation>
    </message>
    <message>
        <source>its folder could not be created</source>
        <translation>تعذّر إنشاء مجلده</translation>
    </message>
    <message>
        <source>a folder has its name</source>
        <translation>يحمل مجلد الاسم نفسه</translation>
    </message>
    <message>
        <source>it was written by a newer version (%1)</source>
        <translation>كُتب بإصدار أحدث (%1)</translation>
    </message>
    <message>
        <source>Could not open the people file %1: %2</source>
        <translation>تعذّر فتح ملف الأشخاص %1: %2</translation>
    </message>
    <message>
        <source>Could not read or write the people file %1: %2</source>
        <translation>تعذّرت القراءة من ملف الأشخاص %1 أو الكتابة فيه: %2</translation>
    </message>
    <message>
        <source>the system names no folder for application data</source>
        <translation>لا يحدد النظام مجلدًا لبيانات التطبيقات</translation>
    </message>
    <message>
        <source>its write-ahead log cannot be used</source>
        <translation>لا يمكن استخدام سجل الكتابة المسبقة الخاص به</translation>
    </message>
    <message>
        <source>A person needs a name.</source>
        <translation>يحتاج الشخص إلى اسم.</translation>
    </message>
    <message numerus="yes">
        <source>A name has at most %Ln character(s).</source>
        <translation>
            <numerusform>يتكون الاسم من %Ln حرف على الأكثر.</numerusform>
            <numerusform>يتكون الاسم من حرف واحد على الأكثر.</numerusform>
            <numerusform>يتكون الاسم من حرفين على الأكثر.</numerusform>
            <numerusform>يتكون الاسم من %Ln أحرف على الأكثر.</numerusform>
            <numerusform>يتكون الاسم من %Ln حرفًا على الأكثر.</numerusform>
            <numerusform>يتكون الاسم من %Ln حرف على الأكثر.</numerusform>
        </translation>
    </message>
    <message>
        <source>Someone is already called %1.</source>
        <translation>يوجد بالفعل شخص باسم %1.</translation>
    </message>
    <message>
        <source>That person is no longer on this workstation.</source>
        <translation>لم يعد هذا الشخص موجودًا على هذا الجهاز.</translation>
    </message>
    <message>
        <source>%1 is the only active manager. Make someone else a manager first.</source>
        <translation>%1 هو المدير النشط الوحيد. عيّن شخصًا آخر مديرًا أولًا.</translation>
    </message>
    <message>
        <source>The rewards service did not register the workstation.</source>
        <translation>لم تسجّل خدمة المكافآت الجهاز.</translation>
    </message>
    <message>
        <source>Sign in with the dashboard e-mail and password first.</source>
        <translation>سجّل الدخول أولًا بالبريد الإلكتروني وكلمة المرور للوحة التحكم.</translation>
    </message>
    <message>
        <source>Only an active manager can turn cashiers&apos; sign-in off.</source>
        <translation>لا يستطيع إيقاف تسجيل دخول أمناء الصندوق إلا مدير نشط.</translation>
    </message>
    <message>
        <source>A points limit is a whole number from 0 to %1.</source>
        <translation>حد النقاط عدد صحيح من 0 إلى %1.</translation>
    </message>
    <message>
        <source>The counter locks after %1 to %2 minutes without use.</source>
        <translation>تُقفل نقطة البيع بعد %1 إلى %2 دقيقة دون استخدام.</translation>
    </message>
    <message numerus="yes">
        <source>This change adds %1 point(s); a cashier may add at most %2 in one change.</source>
        <translation>
            <numerusform>تضيف هذه العملية %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تضيف هذه العملية %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تضيف هذه العملية %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تضيف هذه العملية %1 نقاط؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تضيف هذه العملية %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تضيف هذه العملية %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في عملية واحدة.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This change removes %1 point(s); a cashier may remove at most %2 in one change.</source>
        <translation>
            <numerusform>تخصم هذه العملية %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تخصم هذه العملية %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تخصم هذه العملية %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تخصم هذه العملية %1 نقاط؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تخصم هذه العملية %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
            <numerusform>تخصم هذه العملية %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في عملية واحدة.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be added today; a cashier may add at most %2 a day.</source>
        <translation>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقاط؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُضاف اليوم %1 نقطة؛ يمكن لأمين الصندوق إضافة %2 على الأكثر في اليوم.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>With this change, %1 point(s) would be removed today; a cashier may remove at most %2 a day.</source>
        <translation>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقاط؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
            <numerusform>بهذه العملية ستُخصم اليوم %1 نقطة؛ يمكن لأمين الصندوق خصم %2 على الأكثر في اليوم.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StaffGate</name>
    <message>
        <source>Could not find out whether cashiers sign in: </source>
        <translation>تعذّر معرفة ما إذا كان أمناء الصندوق يسجّلون الدخول: </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>StaffTexts</name>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln second(s).</source>
        <translation>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln ثانية.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال ثانية واحدة.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال ثانيتين.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln ثوانٍ.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln ثانية.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln ثانية.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too many wrong passcodes. Try again in %Ln minute(s).</source>
        <translation>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln دقيقة.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال دقيقة واحدة.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال دقيقتين.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln دقائق.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln دقيقة.</numerusform>
            <numerusform>رموز مرور خاطئة كثيرة. حاول مجددًا خلال %Ln دقيقة.</numerusform>
        </translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>مدير</translation>
    </message>
    <message>
        <source>Cashier</source>
        <translation>أمين صندوق</translation>
    </message>
    <message>
        <source>Only an active manager can approve.</source>
        <translation>لا يستطيع الموافقة إلا مدير نشط.</translation>
    </message>
    <message>
        <source>This person can no longer sign in here.</source>
        <translation>لم يعد بإمكان هذا الشخص تسجيل الدخول هنا.</translation>
    </message>
    <message>
        <source>The wait is over. Type the passcode again.</source>
        <translation>انتهى الانتظار. اكتب رمز المرور مرة أخرى.</translation>
    </message>
    <message numerus="yes">
        <source>Wrong passcode. %Ln more attempt(s) before a wait.</source>
        <translation>
            <numerusform>رمز مرور خاطئ. تبقّت %Ln محاولة قبل الانتظار.</numerusform>
            <numerusform>رمز مرور خاطئ. تبقّت محاولة واحدة قبل الانتظار.</numerusform>
            <numerusform>رمز مرور خاطئ. تبقّت محاولتان قبل الانتظار.</numerusform>
            <numerusform>رمز مرور خاطئ. تبقّت %Ln محاولات قبل الانتظار.</numerusform>
            <numerusform>رمز مرور خاطئ. تبقّت %Ln محاولة قبل الانتظار.</numerusform>
            <numerusform>رمز مرور خاطئ. تبقّت %Ln محاولة قبل الانتظار.</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong passcode.</source>
        <translation>رمز مرور خاطئ.</translation>
    </message>
</context>
<context>
    <name>TillLink</name>
    <message>
        <source>Could not open %1: %2</source>
        <translation>تعذّر فتح %1: %2</translation>
    </message>
    <message>
        <source>The till link stays on %1.</source>
        <translation>يبقى الربط بنقطة البيع على %1.</translation>
    </message>
    <message numerus="yes">
        <source>Another program holds %1; the till link tries it again every %n second(s).</source>
        <translation>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل %n ثانية.</numerusform>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل ثانية.</numerusform>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل ثانيتين.</numerusform>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل %n ثوانٍ.</numerusform>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل %n ثانية.</numerusform>
            <numerusform>برنامج آخر يشغل %1؛ يعيد الربط بنقطة البيع المحاولة كل %n ثانية.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillLinkPanel</name>
    <message>
        <source>Till link port</source>
        <translation>منفذ الربط بنقطة البيع</translation>
    </message>
    <message>
        <source>Till link token</source>
        <translation>رمز الوصول لنقطة البيع</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>إظهار</translation>
    </message>
    <message>
        <source>Show token</source>
        <translation>إظهار رمز الوصول</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copy token</source>
        <translation>نسخ رمز الوصول</translation>
    </message>
    <message>
        <source>New token</source>
        <translation>رمز وصول جديد</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>رمز الوصول</translation>
    </message>
    <message>
        <source>Error loading the till link: </source>
        <translation>خطأ في تحميل الربط بنقطة البيع: </translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>Hide token</source>
        <translation>إخفاء رمز الوصول</translation>
    </message>
    <message>
        <source>New token made. The old one no longer works: give the till the new one.</source>
        <translation>تم إنشاء رمز وصول جديد. الرمز القديم لم يعد يعمل: أدخل الرمز الجديد في نقطة البيع.</translation>
    </message>
    <message>
        <source>Error making a new token: </source>
        <translation>خطأ في إنشاء رمز وصول جديد: </translation>
    </message>
    <message>
        <source>Make a new token? The current one stops working at once, and the till is refused until it is given the new one.</source>
        <translation>هل تريد إنشاء رمز وصول جديد؟ سيتوقف الرمز الحالي عن العمل فورًا، وستُرفض نقطة البيع حتى يُدخل فيها الرمز الجديد.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Make a new token</source>
        <translation>إنشاء رمز وصول جديد</translation>
    </message>
    <message numerus="yes">
        <source>Token copied. It leaves the clipboard in %Ln second(s).</source>
        <translation>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال %Ln ثانية.</numerusform>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال ثانية واحدة.</numerusform>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال ثانيتين.</numerusform>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال %Ln ثوانٍ.</numerusform>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال %Ln ثانية.</numerusform>
            <numerusform>تم نسخ رمز الوصول. سيُزال من الحافظة خلال %Ln ثانية.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TillPortWarning</name>
    <message numerus="yes">
        <source>The till cannot reach Tally Grove Rewards: another program is using the till link&apos;s port, %1, and a till that sends there gives that program its token. Close that program, or choose another port in Configure. The port is tried again every %Ln second(s).</source>
        <translation>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل %Ln ثانية.</numerusform>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل ثانية.</numerusform>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل ثانيتين.</numerusform>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل %Ln ثوانٍ.</numerusform>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل %Ln ثانية.</numerusform>
            <numerusform>لا تستطيع نقطة البيع الوصول إلى Tally Grove Rewards: برنامج آخر يستخدم منفذ الربط بنقطة البيع، %1، ونقطة البيع التي ترسل إليه تعطي ذلك البرنامج رمز الوصول الخاص بها. أغلق ذلك البرنامج أو اختر منفذًا آخر في الإعدادات. تُعاد محاولة المنفذ كل %Ln ثانية.</numerusform>
        </translation>
    </message>
    <message>
        <source>Till link warning</source>
        <translation>تحذير الربط بنقطة البيع</translation>
    </message>
    <message>
        <source>Try again now</source>
        <translation>أعد المحاولة الآن</translation>
    </message>
    <message>
        <source>Try the till link&apos;s port again now</source>
        <translation>أعد محاولة منفذ الربط بنقطة البيع الآن</translation>
    </message>
</context>
<context>
    <name>counterside</name>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session: its window is now in front.</source>
        <translation>Tally Grove Rewards يعمل بالفعل في جلسة سطح المكتب هذه: نافذته الآن في المقدمة.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards already runs in this desktop session but does not answer.</source>
        <translation>Tally Grove Rewards يعمل بالفعل في جلسة سطح المكتب هذه لكنه لا يستجيب.</translation>
    </message>
    <message>
        <source>Tally Grove Rewards was started again: its window is brought to the front.</source>
        <translation>شُغّل Tally Grove Rewards مرة أخرى: أُحضرت نافذته إلى المقدمة.</translation>
    </message>
    <message>
        <source>Cannot tell whether Tally Grove Rewards already runs in this desktop session: there is no folder that only this user can enter. It runs without that check.</source>
        <translation>تعذّر معرفة ما إذا كان Tally Grove Rewards يعمل بالفعل في جلسة سطح المكتب هذه: لا يوجد مجلد لا يدخله إلا هذا المستخدم. يعمل البرنامج دون هذا التحقق.</translation>
    </message>
</context>
</TS>
