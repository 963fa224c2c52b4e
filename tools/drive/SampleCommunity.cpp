/*
 * Drives the game's own managers to write sample users and sets, and turns their asynchronous
 * replies into blocking calls. Filling goes sample by sample: sign in as the owner, send the
 * writes, then pump the event dispatcher until the store is quiet. The signed-in user is shared
 * state that the store calls depend on, so the order of sign-ins matters. A settings check at the
 * start of the fill and of the player's sign-in keeps sample writes off a community server.
 */
#include "tools/drive/SampleCommunity.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "community/data/ZRNGlobal.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/data/stores/ZRNFirebaseManager.h"
#include "community/data/stores/ZRNItemManager.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "service/core/ZRCConfiguration.h"
#include "tools/drive/LocalAccount.h"

namespace drive {

using namespace community;

namespace {

// Bounds one call of `deliverRepliesUntil`, not a whole `waitForStore`, which makes at least two
// such calls.
constexpr std::chrono::seconds patience{30};
/// How long a wait for the store spins before it pauses between looks.
constexpr std::chrono::milliseconds spinning{2};
// Allows at most about 5,000 looks a second once the spinning is over.
constexpr std::chrono::microseconds pauseForAnswers{200};

/// Never written to. The store answers in order, so a query on it comes back after all that was sent before.
constexpr char emptyCollection[] = "nothing";

// The texts of a set in one language; what does not depend on language stays in `Sample`.
struct Wording {
    std::string title;
    std::string description;
    std::vector<std::string> entries;
    std::vector<std::string> tags;
};

// One set to publish: `uid` owns it, and `slot` picks the game slot, the share code and the
// history list it goes to.
struct Sample {
    const char* uid;
    int slot;
    const char* category;
    int likes;
    QXLocationCoordinate2D place;
    Wording english;
    Wording korean;
};

// clang-format off
const Sample samples[] = {
    {"u1", 1, "restaurant", 128, {37.5665, 126.978},
     {"Lunch menu", "What shall we eat today?", {"Noodles", "Pizza", "Salad", "Dumplings"}, {"lunch", "food"}},
     {"점심 메뉴", "오늘은 뭘 먹을까요?", {"국수", "피자", "샐러드", "만두"}, {"점심", "음식"}}},
    {"u1", 2, "company_staff", 42, {37.4979, 127.0276},
     {"Who buys coffee", "One pays for the team.", {"Pays", "Free", "Free"}, {"coffee", "office"}},
     {"커피 내기", "한 명이 모두 삽니다.", {"당첨", "통과", "통과"}, {"커피", "회사"}}},
    {"u2", 1, "university", 17, {37.5585, 126.9368},
     {"Team project roles", "Share the work fairly.", {"Slides", "Research", "Talk", "Report"}, {"study"}},
     {"조별 과제 역할", "공평하게 나눠요.", {"발표 자료", "자료 조사", "발표", "보고서"}, {"공부"}}},
    {"u2", 2, "high_school", 9, {},
     {"Classroom chores", "", {"Sweep", "Windows", "Board", "Rest"}, {"school", "chores"}},
     {"교실 청소 당번", "", {"바닥", "창문", "칠판", "휴식"}, {"학교", "청소"}}},
    {"u3", 1, "restaurant", 5, {37.2636, 127.0286},
     {"Late-night snack", "For hungry evenings.", {"Chicken", "Ramen", "Fruit"}, {"food", "night"}},
     {"야식 고르기", "출출한 밤에.", {"치킨", "라면", "과일"}, {"음식", "야식"}}},
    {"u3", 2, "elementary_school", 1, {35.1796, 129.0756},
     {"Party forfeits", "Nothing too hard.", {"Sing", "Dance", "Tell a joke", "Pass"}, {"party"}},
     {"파티 벌칙", "너무 어렵지 않아요.", {"노래", "춤", "농담", "통과"}, {"파티"}}},
};
// clang-format on

ZRNItemData* makeSample(const Sample& sample) {
    // Any language other than "ko" gets the English wording.
    const Wording& wording = Application::getCurrentLanguageCode() == "ko" ? sample.korean : sample.english;
    auto* set = makeSet(wording.title, wording.entries, wording.tags);
    set->setDescriptionValue(Value(wording.description));
    set->setItemCategory(Value(sample.category));
    set->setLocation(sample.place);
    // The key depends on the year of publishing. A folder that is filled already keeps its old
    // key, as `fillSampleCommunity` does not publish twice.
    set->getDatas()[ZRNItemData::likeCountKey(QXDate::Create()->getYear())] = Value(sample.likes);
    return set;
}

// Sends all the writes for one sample and waits once at the end, so the next sample's sign-in
// cannot overtake replies still due to this user.
void publish(const Sample& sample) {
    auto* store = ZRNFirebaseManager::Instance();
    auto* set = makeSample(sample);
    signInAs(sample.uid);
    store->initUserData();
    ZRNDatabaseManager::Instance()->uploadItemData(set, nullptr, nullptr);
    store->updateGameData(sample.slot, set, nullptr, nullptr);

    // Both codes are worked out while the sample's owner is signed in, and are set before the
    // counter and the history below use the set.
    set->setUserCode(Value(ZRNGlobal::userCodeHashNumber()));
    set->setShareCode(Value(ZRNGlobal::sharedCodeHashNumber(sample.slot)));
    // Counts the share code one to five times, so that the counters differ: 128 likes give 128 % 5
    // = 3 and so four uses, while 5 likes give one.
    for (int use = 0; use <= sample.likes % 5; ++use) {
        store->addCodeCount(ZRNCodeKind::shareCode, set->getShareCode().asString(), set->getTitle().asString());
    }
    const auto history = sample.slot == 1 ? ZRNItemHistoryType::Download : ZRNItemHistoryType::Popular;
    ZRNItemManager::Instance()->saveItemHistoryData(history, set);
    waitForStore();
}

// Takes the first sample's title in the current language as the sign that the samples are there,
// so each language is filled on its own.
bool hasSharedSets() {
    // Shared with the callback, so a reply that comes after a timeout has thrown still writes to
    // live memory.
    auto found = std::make_shared<bool>(false);
    ZRNDatabaseManager::Instance()->searchItemTitle(makeSample(samples[0])->getTitle().asString(), nullptr,
                                                    [found](const auto& sets, QXError*) { *found = !sets.empty(); });
    waitForStore();
    return *found;
}

}  // namespace

void prepareCommunity() {
    auto* configuration = ZRCConfiguration::Instance();
    // Keeps a service that a page has chosen already. It stands before the early return, so a
    // service is set even when Firebase runs.
    if (configuration->getServiceCode() == noServiceCode) configuration->prepareService(ladderServiceCode);
    if (QXFirebase::Instance()->app()) return;
    QXFirebase::Instance()->appCreate("", "");
    QXFirebaseAuth::Instance()->prepareAuth();
    // As the game's start does once Firebase is there.
    ZRNDatabaseManager::Instance()->settlePendingVotes();
}

void signInAs(const std::string& uid) {
    prepareCommunity();
    useLocalAccount(uid);
}

bool playsOnServer() {
    // Both settings are needed; with one of them empty the samples go to the local store.
    return !Settings::text("community.server.uri").empty() && !Settings::text("community.server.authority").empty();
}

bool signInPlayer() {
    if (!playsOnServer()) {
        signInAs("u1");
        return true;
    }
    prepareCommunity();
    auto* auth = QXFirebaseAuth::Instance();
    if (auth->currentAuthUser()) return true;
    auto answered = std::make_shared<bool>(false);
    // The reply's arguments are ignored: it only ends the wait, and the current user then tells
    // whether the sign-in worked.
    auth->signInAnonymously([answered](auto*, auto*, auto*) { *answered = true; });
    deliverRepliesUntil([&] { return *answered; });
    return auth->currentAuthUser() != nullptr;
}

// Looks at the condition before the clock, so one that holds already returns at once, with no
// event processed and no timeout.
void deliverRepliesUntil(const std::function<bool()>& condition) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= start + patience) throw std::runtime_error("the store did not answer");
        // The file answers within this, and a benchmark times it; a server, across a network, may take a second, which
        // is not to be spent spinning.
        if (now < start + spinning) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(pauseForAnswers);
        }
        // Replies run here, on the calling thread; without this the flags that the conditions read
        // would not change.
        QXEventDispatcher::Instance()->processEventsLocked();
    }
}

// Waits until the store is idle, then sends a query as a marker and waits for its answer.
// Callbacks run meanwhile may have sent new requests, in which case the store is no longer idle
// and another round follows.
void waitForStore() {
    const auto isIdle = [] { return ZRNFirebaseManager::Instance()->isIdle(); };
    do {
        deliverRepliesUntil(isIdle);
        auto answered = std::make_shared<bool>(false);
        QXFirebaseFirestore::Instance()->query(emptyCollection, nullptr,
                                               [answered](auto*, auto*, auto*) { *answered = true; });
        deliverRepliesUntil([&] { return *answered; });
    } while (!isIdle());
}

ZRNItemData* makeSet(const std::string& title, const std::vector<std::string>& entries,
                     const std::vector<std::string>& tags) {
    auto* set = ZRNItemData::Create()->init(ValueMap{{"title", Value(title)}});
    for (const std::string& text : entries) {
        auto* entry = ZRNItemDetailData::Create()->init(ValueMap());
        entry->setTitle(Value(text));
        set->addInGameItem(entry);
    }
    // Comes after the loop, so that the list handed over holds all the entries.
    set->setItemDetailList(set->getGameItemList());
    for (const std::string& tag : tags) set->getTags().emplace_back(tag);
    return set;
}

void fillSampleCommunity() {
    auto* store = ZRNFirebaseManager::Instance();
    if (playsOnServer()) {
        // When the server lets nobody in, no user record is written, but what was sent is still
        // waited for.
        if (signInPlayer()) store->initUserData();
        waitForStore();
        return;
    }
    signInAs("u1");
    if (!hasSharedSets()) {
        for (const Sample& sample : samples) publish(sample);
        // The last sample leaves "u3" signed in, so "u1" has to return before following the others
        // and before its user data is loaded below.
        signInAs("u1");
        for (const char* uid : {"u2", "u3"})
            store->addUserFollower(ZRNGlobal::userCodeHashNumber(uid), nullptr, nullptr);
    }
    store->initUserData();
    waitForStore();
}

}  // namespace drive
