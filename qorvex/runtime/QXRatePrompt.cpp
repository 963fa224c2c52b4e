/*
 * Counts the launches of each app version in the user defaults and asks for a rating once the
 * thresholds are met. Outside debug mode, appLaunched counts first and then tests the days, uses,
 * events and earlier answers. That order matters, because counting sets the first-use date and
 * clears the answers given for an older version. The alert reports the title of the clicked button
 * to alertClickedButtonAtTitle, which stores the answer that keeps later launches quiet.
 */
#include "qorvex/runtime/QXRatePrompt.h"

#include <cmath>

#include "platform/engine/app/Application.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXStore.h"
#include "qorvex/runtime/QXUserDefaults.h"

namespace qorvex {
namespace {

// The keys outlive the process, so renaming one loses that count, date or answer on existing
// installations.
constexpr char versionKey[] = "kRatePromptCurrentVersion";
constexpr char firstUseDateKey[] = "kRatePromptFirstUseDate";
constexpr char useCountKey[] = "kRatePromptUseCount";
constexpr char eventCountKey[] = "kRatePromptSignificantEventCount";
constexpr char ratedKey[] = "kRatePromptRatedCurrentVersion";
constexpr char declinedKey[] = "kRatePromptDeclinedToRate";
constexpr char reminderDateKey[] = "kRatePromptReminderRequestDate";

constexpr double secondsPerDay = 86400;

/// The title and the message take the app's name.
struct Texts {
    // The title and the message are format strings given one argument, the app's name, so each
    // must hold exactly one %s. The button texts below are used as they stand.
    const char* title;
    const char* message;
    const char* decline;
    const char* remindLater;
};

/// In the order of the engine's language numbers.
constexpr Texts textsByLanguage[] = {
    // English
    {"Rate %s",
     "If you enjoy using %s, would you mind taking a moment to rate it? It won't take more than a minute. Thanks for "
     "your support!",
     "No, thanks", "Remind me later"},
    // Chinese
    {"给%s评分", "如果你喜欢使用%s，你介意花一点时间给它评分吗？不会超过一分钟。感谢您的支持！", "不，谢谢",
     "稍后提醒我"},
    // French
    {"Évaluer %s",
     "Si vous aimez %s, voulez-vous prendre un moment pour l'évaluer ? Cela ne vous prendra pas plus d'une minute. "
     "Merci de votre soutien !",
     "Non, merci", "Me rappeler plus tard"},
    // Italian
    {"Valuta %s",
     "Se ti piace %s, perché non dedichi qualche istante a darne una valutazione sull'App Store? Non richiederà più di "
     "un minuto. Grazie per il supporto!",
     "No, grazie", "Ricordamelo più tardi"},
    // German
    {"Bewerte %s",
     "Sie nutzen %s gerne? Dann nehmen Sie sich bitte für eine Bewertung einen Moment Zeit! Es dauert nicht länger als "
     "eine Minute. Vielen Dank!",
     "Nein, danke", "Später erinnern"},
    // Spanish
    {"Calificar %s",
     "Si te ha gustado  %s, ¿te gustaría calificarnos? No te tomará más de un minuto. ¡Gracias por tu colaboración!",
     "No, gracias", "Recuérdame más tarde"},
    // Dutch
    {"%s beoordelen",
     "Als het gebruik van %s je bevalt, zou je dan een momentje de tijd willen nemen om het te beoordelen? Het duurt "
     "nog geen minuut. Bedankt voor je steun!",
     "Nee, bedankt", "Herinner me er later aan"},
    // Russian
    {"Оценить %s",
     "Если Вам нравится %s, пожалуйста, поставьте свою оценку. Это займет у Вас не больше одной минуты.\n Спасибо за "
     "поддержку!",
     "Нет, спасибо", "Напомнить позже"},
    // Korean
    {"%s 평가하기", "%s 사용이 맘에 드셨나요? 잠시만 시간을 내서 평가를 부탁드리겠습니다. 감사합니다!",
     "평가하지 않겠습니다", "다음에 평가하겠습니다"},
    // Japanese
    {"%sを評価する",
     "%sをお使いいただきありがとうございます。もしよろしければ、ほんの少しだけお時間をいただき評価をお願いできませんか"
     "？ご協力感謝いたします！",
     "結構です", "あとで"},
    // Hungarian
    {"%s értékelése",
     "Ha tetszik a %s, ne felejtsd el értékelni az App Store-ban! Csak egy perc az egész. Köszönet a támogatásért!",
     "Most inkább nem", "Emlékeztess később"},
    // Portuguese
    {"Avaliar o %s",
     "Se você gosta de usar o %s, que tal avaliá-lo? Não levará mais de um minuto. Agradecemos o seu apoio!",
     "Não, obrigado", "Mais tarde"},
    // Arabic
    {"قيم %s",
     "إذا كنت تستمع باستخدام %s، فهل تمانع بأن تأخذ دقيقة من وقتك لتقيمه؟ لن يستغرق الأمر أكثر من دقيقة. شكرا لدعمك!",
     "لا شكرا", "ذكرني لاحقا"},
    // Norwegian
    {"Vurder %s",
     "Hvis du liker å bruke %s, kan du ta deg et øyeblikk for å vurdere den? Det vil ikke ta mer enn ett minutt. Takk "
     "for din støtte!",
     "Nei, takk", "Påminn meg senere"},
    // Polish
    {"Oceń %s",
     "Jeżeli podoba Ci się korzystanie z %s, może zechciałbyś poświęcić chwilę czasu, aby ocenić aplikację? Nie zajmie "
     "Ci to więcej niż minutę. Dziękujemy za pomoc!",
     "Nie, dziękuję", "Przypomnij później"},
    // Turkish
    {"%s uygulamasını değerlendir",
     "Eğer %s uygulamasını kullanmaktan keyif alıyorsanız, onu değerlendirmek için zaman ayırabilir misiniz? "
     "Desteğiniz için teşekkür ederiz!",
     "Hayır, teşekkürler", "Daha sonra hatırlat"},
    // Ukrainian
    {"Оцінити %s",
     "Якщо вам сподобалося %s, будь ласка, поставте свою оцінку. Це займає не більше однієї хвилини.\n Дякуємо за "
     "підтримку!",
     "Ні, дякую", "Нагадати пізніше"},
    // Romanian
    {"Acordă notă pentru %s", "Dacă îți place %s, acordă-i o notă te rog, nu durează mult. Mulțumim pentru susținere!",
     "Nu, mulțumesc", "Adu-mi aminte mai târziu"},
};

const Texts& currentTexts() {
    // The cast turns a negative number into a huge one, so the single bound check below catches
    // both ends. A language without an entry gets the English texts at index 0.
    const auto language = static_cast<size_t>(Application::getCurrentLanguage());
    return textsByLanguage[language < std::size(textsByLanguage) ? language : 0];
}

QXUserDefaults& defaults() {
    return *QXUserDefaults::Instance();
}

double now() {
    return static_cast<double>(makeRef<QXDate>()->timeIntervalSince1970());
}

double storedDate(const char* key) {
    return std::trunc(defaults().doubleForKey(key));
}

// Compares whole seconds: 30 days are 2,592,000 seconds, and half a day is 43,200. A stored date
// of 0 lies so far back that ordinary limits have passed. If the clock is set back before the
// stored date, the difference is negative and the answer is no for any limit from 0 up.
bool daysHavePassedSince(const char* dateKey, double days) {
    return now() - storedDate(dateKey) >= std::trunc(days * secondsPerDay);
}

void startCounting(const std::string& version) {
    defaults().setStringForKey(versionKey, version);
    defaults().setDoubleForKey(firstUseDateKey, now());
    // The launch that notices the new version is itself the first use, so the count starts at 1
    // and not 0.
    defaults().setIntegerForKey(useCountKey, 1);
    defaults().setIntegerForKey(eventCountKey, 0);
    defaults().setBoolForKey(ratedKey, false);
    defaults().setBoolForKey(declinedKey, false);
    // With 0 the reminder test in ratingConditionsHaveBeenMet passes, so no reminder holds the
    // prompt back.
    defaults().setDoubleForKey(reminderDateKey, 0);
}

}  // namespace

// The texts are fixed here, so a later change of language or app name does not reach them. The
// rate button takes the finished title, name included, as its text.
QXRatePrompt::QXRatePrompt() {
    const std::string appName = QVApplication::Instance()->getAppName();
    const Texts& texts = currentTexts();
    alertTitle_ = QXStringUtils::format(texts.title, appName.c_str());
    alertMessage_ = QXStringUtils::format(texts.message, appName.c_str());
    alertCancelButtonTitle_ = texts.decline;
    alertRateButtonTitle_ = alertTitle_;
    alertRateLaterButtonTitle_ = texts.remindLater;
}

void QXRatePrompt::appLaunched(bool canPromptForRating) {
    // Debug mode leaves before counting, and ignores both the caller's permission and any recorded
    // answer.
    if (debug_) return showRatingAlert();
    incrementAndRate(canPromptForRating);
}

void QXRatePrompt::incrementAndRate(bool canPromptForRating) {
    // Counts even when prompting is not allowed, so this launch already weighs in the tests that
    // follow.
    incrementUseCount();
    if (canPromptForRating && ratingConditionsHaveBeenMet() && ratingAlertIsAppropriate()) showRatingAlert();
}

void QXRatePrompt::incrementUseCount() {
    const std::string version = QVApplication::Instance()->getAppVersion();
    // On the very first launch this makes the versions match below, so the counters are filled in
    // there instead of being reset: the date is set and the count goes from 0 to 1.
    if (defaults().stringForKey(versionKey).empty()) defaults().setStringForKey(versionKey, version);
    const std::string trackedVersion = defaults().stringForKey(versionKey);
    // The line appears only if this prompt's debug flag and the debug state of QXDebug are both
    // on.
    if (debug_) QX_DEBUG_LOG("RATE PROMPT Tracking version: %s", trackedVersion.c_str());

    if (trackedVersion == version) {
        // Zero means that no date has been recorded. An existing date must stay, or the days would
        // start again at every launch.
        if (storedDate(firstUseDateKey) == 0) defaults().setDoubleForKey(firstUseDateKey, now());
        // Capping before adding keeps the sum within an int: a count of 2147483647 is cut to
        // 2147483646 and comes back to 2147483647, where it stays.
        const int useCount = std::min(defaults().integerForKey(useCountKey), INT32_MAX - 1) + 1;
        defaults().setIntegerForKey(useCountKey, useCount);
        if (debug_) QX_DEBUG_LOG("RATE PROMPT Use count: %d", useCount);
    } else {
        // Any difference in the version text counts as a new version, a downgrade too. The new
        // version is stored, so the next launch takes the branch above and goes from 1 to 2.
        startCounting(version);
    }
    defaults().synchronize();
}

bool QXRatePrompt::ratingConditionsHaveBeenMet() const {
    // Skips the thresholds only. incrementAndRate still checks for an earlier answer, even in
    // debug mode.
    if (debug_) return true;
    // All four tests must pass. With the default limits that takes 30 days since first use, 20
    // launches and a day since any reminder date, while the event limit of -1 is met by a count of
    // 0.
    return daysHavePassedSince(firstUseDateKey, daysUntilPrompt_) &&
           defaults().integerForKey(useCountKey) >= usesUntilPrompt_ &&
           defaults().integerForKey(eventCountKey) >= significantEventsUntilPrompt_ &&
           daysHavePassedSince(reminderDateKey, timeBeforeReminding_);
}

// The flag belongs to the version last tracked, so after an update it is stale until
// incrementUseCount has run.
bool QXRatePrompt::userHasDeclinedToRate() const {
    return defaults().boolForKey(declinedKey);
}

bool QXRatePrompt::userHasRatedCurrentVersion() const {
    return defaults().boolForKey(ratedKey);
}

void QXRatePrompt::showRatingAlert(bool) {
    auto* alert = QVAlert::Create();
    alert->init(QVAlertType::Native, alertTitle_, alertMessage_, alertCancelButtonTitle_, alertRateButtonTitle_);
    // The delegate is set before the alert shows, so that the click comes back to
    // alertClickedButtonAtTitle.
    alert->setDelegate(this);
    alert->show();
}

void QXRatePrompt::rateApp() {
    // Saved before the store opens, so the answer is kept even if the user does not return to the
    // app.
    defaults().setBoolForKey(ratedKey, true);
    defaults().synchronize();
    QXStore::Instance()->appStoreReviewOpen();
}

// Buttons are told apart by their text alone, compared with the titles held now. Custom titles
// must therefore be set before the alert shows and differ from each other; if decline and rate
// shared a text, a click would count as declining. An unknown title changes nothing.
void QXRatePrompt::alertClickedButtonAtTitle(QVAlert*, const std::string& title) {
    if (title == alertCancelButtonTitle_) {
        defaults().setBoolForKey(declinedKey, true);
        defaults().synchronize();
    } else if (title == alertRateButtonTitle_) {
        rateApp();
    } else if (title == alertRateLaterButtonTitle_) {
        defaults().setDoubleForKey(reminderDateKey, now());
        defaults().synchronize();
    }
}

}  // namespace qorvex
