/*
 * Carries out the commands that play the community's part of the game. `run` picks a method by the
 * command's word, and the method reads its arguments from the line; some then call the store
 * directly, while others show a screen and tap it through the driver. A search leaves its answer
 * in a shared `Found`, which is read after `waitForStore`. Uploads, votes, edits and deletions
 * return without checking their outcome, which `told` can print from the notice. A listener
 * collects like counts in `heard_`, and `heard` waits on them.
 */
#include "tools/drive/CommunityCommands.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/CommunityScreen.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "qorvex/firebase/auth/QXFBAuthUser.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "service/core/text/ZRCLocalString.h"
#include "tools/drive/CommandLine.h"
#include "tools/drive/Driver.h"
#include "tools/drive/HostScreen.h"
#include "tools/drive/SampleCommunity.h"

namespace drive {

using namespace community;

namespace {

/// Long enough for a screen's transition to end.
constexpr double transitionSeconds = 1;

/// The entries of an uploaded set.
const std::vector<std::string> uploadedEntries = {"Noodles", "Pizza", "Salad"};

/// The sets found, or the error of a search that failed.
struct Found {
    RefVector<ZRNItemData> sets;
    RefPtr<QXError> error;
};
using Reply = std::shared_ptr<Found>;

// The callback shares ownership of the reply, so an answer that comes after the command has given
// up still has somewhere to go. The error is kept in a counted reference, as the reply is read
// after the callback has returned.
ZRNItemListBlock keep(const Reply& reply) {
    return [reply](RefVector<ZRNItemData> sets, QXError* error) { *reply = {std::move(sets), error}; };
}

}  // namespace

std::string_view CommunityCommands::description() {
    return "  player [\"NAME\" \"PASSWORD\"]  sign in to the community as the game does, and print the account's "
           "name;\n"
           "                              where the game asks for an account (as a server that takes no sign-ups\n"
           "                              does), print what it asks and sign nobody in, or answer with the name and\n"
           "                              password given\n"
           "  upload \"TITLE\" CATEGORY \"TAG\" LATITUDE LONGITUDE\n"
           "                              fill the upload screen with a set of that title, and tap Upload\n"
           "  find title \"TITLE\" | find tag \"TAG\" | find place LATITUDE LONGITUDE KILOMETRES |\n"
           "  find ranking CATEGORY COMPARATOR LIKES\n"
           "                              search the shared sets as the community's screens do, and print each set's\n"
           "                              title, owner and likes of this year, and \"liked\" where this device has\n"
           "                              liked it; \"\" is every category; or \"failed\" and what the screens say\n"
           "                              where the search failed\n"
           "  like \"TITLE\" | dislike \"TITLE\"\n"
           "                              open the first set of that title, and tap Like, or Dislike\n"
           "  edit \"TITLE\" \"NEW TITLE\"    open the first set of that title to edit, retitle it, and save it\n"
           "  delete \"TITLE\"              delete the first set of that title\n"
           "  told [FILE.png]             run frames until a write's notice shows, at most half a minute; print its\n"
           "                              text, save a screenshot of it where a file is named, and close it\n"
           "  listen \"TITLE\"              hear the sets of that title as the store changes them\n"
           "  heard LIKES                 run frames until the listener hears the first of them with that many likes,\n"
           "                              at most half a minute\n";
}

// False means that the word is none of these commands, and nothing has then been read from the
// line.
bool CommunityCommands::run(const std::string& command, CommandLine& line) {
    if (command == "player") return printPlayer(line), true;
    if (command == "upload") return upload(line), true;
    if (command == "find") return find(line), true;
    if (command == "like") return vote(line, ZRCLocalString::like()), true;
    if (command == "dislike") return vote(line, ZRCLocalString::dislike()), true;
    if (command == "edit") return edit(line), true;
    if (command == "delete") return remove(line), true;
    if (command == "told") return printNotice(line.atEnd() ? "" : line.word()), true;
    if (command == "listen") return listen(line), true;
    if (command == "heard") return awaitHeard(line), true;
    return false;
}

void CommunityCommands::printPlayer(CommandLine& line) {
    std::string name;
    std::string password;
    // Both are read before the community is prepared, so a name without a password fails with
    // nothing started.
    if (!line.atEnd()) {
        name = line.word();
        password = line.word();
    }
    prepareCommunity();
    auto* auth = QXFirebaseAuth::Instance();
    // Only a server on which nobody is signed in yet goes through the account dialog. In the other
    // case a name and password on the line are read but not used.
    if (!playsOnServer() || auth->currentAuthUser()) {
        signInPlayer();
    } else {
        signInToServer(name, password);
    }
    // Read after the sign-in has been answered. Having no user here is a result to print, not an
    // error.
    const QXFBAuthUser* user = auth->currentAuthUser();
    output_ << (user ? "player " + CommandLine::quote(user->uid()) : std::string("nobody signed in")) << '\n';
}

void CommunityCommands::signInToServer(const std::string& name, const std::string& password) {
    auto* auth = QXFirebaseAuth::Instance();
    // Shared with the callback, which may be called after this method has thrown and its locals
    // are gone.
    const auto answered = std::make_shared<bool>(false);
    const auto answer = [answered](auto*, auto*, auto*) { *answered = true; };
    // Without a name, as the pages' player signs in; with one, as a player who names an account.
    if (name.empty()) {
        auth->signInAnonymously(answer);
    } else {
        auth->signInGoogle("", answer);
    }
    // The dialog that asks for an account, where the game shows one; a notice of a failure is left to `told`.
    const auto isAsked = [this] {
        // A dialog with input fields is the one that asks for an account. A notice without any
        // does not end the wait.
        const auto shown = driver_.dialog();
        return shown.has_value() && shown->inputCount > 0;
    };
    // Either event ends this wait: the answer itself, or a dialog that has to be dealt with before
    // an answer can come.
    if (!driver_.runUntil([&] { return *answered || isAsked(); })) throw std::runtime_error("the store did not answer");
    if (!*answered) {
        const ShownDialog asked = *driver_.dialog();
        if (name.empty()) {
            output_ << "asked " << CommandLine::quote(asked.message) << '\n';
            // The first button turns the request down and the last one sends what was typed, so
            // the order of the dialog's buttons matters here.
            driver_.tapText(asked.buttons.front());
        } else {
            // The tab parts the name from the password within the one typed string.
            driver_.type(name + "\t" + password);
            driver_.tapText(asked.buttons.back());
        }
    }
    // After the dialog the answer is still to come, and the caller reads the current user next.
    // Where the answer was there already, the condition holds from the start.
    if (!driver_.runUntil([&] { return *answered; })) throw std::runtime_error("the store did not answer");
}

void CommunityCommands::upload(CommandLine& line) {
    const std::string title = line.word();
    const std::string category = line.word();
    const std::string tag = line.word();
    const double latitude = line.number();
    const double longitude = line.number();
    // The set is only filled in here. It reaches the store through the upload screen, once its bar
    // button is tapped.
    auto* set = makeSet(title, uploadedEntries, {tag});
    set->setItemCategory(Value(category));
    set->setLocation({latitude, longitude});
    showSet(set, ZRNItemDetailType::Upload);
    tapBarButton();
}

void CommunityCommands::find(CommandLine& line) {
    prepareCommunity();
    auto* store = ZRNDatabaseManager::Instance();
    const auto reply = std::make_shared<Found>();
    const std::string kind = line.word();
    if (kind == "title") {
        store->searchItemTitle(line.word(), nullptr, keep(reply));
    } else if (kind == "tag") {
        store->searchItemTag(line.word(), nullptr, keep(reply));
    } else if (kind == "place") {
        // Latitude and longitude get statements of their own because C++ does not fix the order in
        // which a call's arguments are evaluated. The call below may read the radius in place, as
        // it is the only read there.
        const double latitude = line.number();
        const double longitude = line.number();
        store->searchItemLocation({latitude, longitude}, line.amount(), nullptr, keep(reply));
    } else if (kind == "ranking") {
        const std::string category = line.word();
        const std::string comparator = line.word();
        const double likes = line.number();
        store->itemRanking(QXDate::Create()->getYear(), category, comparator, static_cast<int>(likes), nullptr,
                           keep(reply));
    } else {
        // Thrown before any search has begun, so nothing is left waiting.
        throw std::runtime_error("find takes title, tag, place or ranking, not " + CommandLine::quote(kind));
    }
    waitForStore();
    // Gets the same null owner that the searches were given, and comes after the wait, when the
    // reply is in.
    store->removeBlock(nullptr);
    // A failed search is printed rather than thrown, so a script can expect it.
    if (reply->error) {
        output_ << "failed " << CommandLine::quote(ZRNLocalString::MESSAGE_list_failed(reply->error->code())) << '\n';
        return;
    }
    printSets(reply->sets);
}

// Prints a line such as: set "Lunch" by "load1" likes 3 liked. Quoting keeps each title on one
// line and in the form in which a command takes it. The last word tells of this device's own vote,
// not of the count.
void CommunityCommands::printSets(const RefVector<ZRNItemData>& sets) {
    if (sets.empty()) output_ << "no sets\n";
    for (const auto& set : sets) {
        output_ << "set " << CommandLine::quote(set->getTitle().asString()) << " by "
                << CommandLine::quote(set->getUid().asString()) << " likes " << set->currentYearLikeCount()
                << (ZRNDatabaseManager::Instance()->isVoteLikeItem(set->getDocumentID()) ? " liked" : "") << '\n';
    }
}

// Searches anew for each call and takes the first set in the order the store gave. It throws when
// there is none, so callers get a set without checking, and the returned reference keeps it alive
// once the reply is gone.
RefPtr<ZRNItemData> CommunityCommands::setTitled(const std::string& title) {
    prepareCommunity();
    auto* store = ZRNDatabaseManager::Instance();
    const auto reply = std::make_shared<Found>();
    store->searchItemTitle(title, nullptr, keep(reply));
    waitForStore();
    store->removeBlock(nullptr);
    if (reply->sets.empty()) throw std::runtime_error("no shared set is titled " + CommandLine::quote(title));
    return reply->sets.front();
}

void CommunityCommands::showSet(ZRNItemData* set, ZRNItemDetailType type) {
    // The callback gets its own share of this holder, and a counted reference to the set, so
    // neither depends on how long this call lasts.
    const auto shown = shownRoot_;
    HostScreen::show([set = RefPtr(set), type, shown](QVLayerController* host) {
        // The root has to be on the host before the detail screen is pushed onto it. It is noted
        // in `shown` at the end, which is where `tapBarButton` looks for it.
        auto* root = ZRNPlusNativationController::Create()->init(ZRNPlusNativationControllerType::Search, nullptr);
        host->presentLayerController(root, false);
        root->pushLayerController(ZRNItemDetailController::Create()->init(set, type), false);
        root->hideGlobalMenu();
        *shown = root;
    });
    // Lets the frames of the transition pass, so that a tap that follows meets the screen in its
    // final place.
    driver_.advance(transitionSeconds);
}

void CommunityCommands::tapBarButton() {
    // The holder does not keep the controller alive. If the screen is gone, the lock gives null,
    // and the command throws instead of tapping at nothing.
    const RefPtr<ZRNPlusNativationController> root = shownRoot_->lock();
    QVLayer* button = root ? root->getNavigationBar()->getRightLayer() : nullptr;
    if (!button) throw std::runtime_error("the set's screen shows no button in its bar");
    const Size size = button->getContentSize();
    // The tap takes world coordinates, so the button's own centre is converted: a button of 60 by
    // 40 is tapped at its local point (30, 20).
    driver_.touch.tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// The button is found by the text it shows, so `run` passes the game's own localized word rather
// than a fixed one.
void CommunityCommands::vote(CommandLine& line, const std::string& button) {
    showSet(setTitled(line.word()), ZRNItemDetailType::View);
    driver_.tapText(button);
}

void CommunityCommands::edit(CommandLine& line) {
    // The first word is the title to look for and the second the new one, so the search must come
    // before the next read.
    const RefPtr<ZRNItemData> set = setTitled(line.word());
    // Changes only the set in memory; saving is left to the edit screen's bar button.
    set->setTitle(Value(line.word()));
    showSet(set, ZRNItemDetailType::Edit);
    tapBarButton();
}

void CommunityCommands::remove(CommandLine& line) {
    // Only the owner's screen offers Delete: this is the store's call that it makes.
    const auto tell = [](auto, QXError* error) {
        // Shows success and failure alike as a notice, so that `told` can read either.
        showNotice(ZRNItemDetailController::noticeOf(error, ZRCLocalString::MESSAGE_delete()));
    };
    // The title's search has been waited for by the time the deletion is sent, while the
    // deletion's own answer comes later, through `tell`.
    ZRNDatabaseManager::Instance()->deleteItemData(setTitled(line.word())->getDocumentID(), nullptr, tell);
}

void CommunityCommands::printNotice(const std::string& pngFile) {
    if (!driver_.runUntil([this] { return driver_.dialog().has_value(); })) {
        throw std::runtime_error("no notice showed in half a minute");
    }
    // The picture must be taken while the notice is still open, so it comes before the tap that
    // closes it.
    if (!pngFile.empty()) driver_.saveScreenshot(pngFile);
    // A copy, since the text and the button are still needed while the notice is being closed.
    const ShownDialog notice = *driver_.dialog();
    output_ << "told " << CommandLine::quote(notice.message) << '\n';
    driver_.tapText(notice.buttons.front());
    // Gives the notice time to go, so that the next `told` does not find this one again.
    driver_.advance(transitionSeconds);
}

void CommunityCommands::listen(CommandLine& line) {
    prepareCommunity();
    // One listener at a time: `heard_` does not record which title a count belongs to, so two
    // would mix their counts.
    if (isListening_) throw std::runtime_error("the listener hears one title already");
    isListening_ = true;
    auto* query = QXFBFSQuery::Create()->queryWhereField(QXFBFSQueryOperation::isEqualTo, "title", Value(line.word()));
    // The callback shares `heard_` instead of holding this object, and adds to it whenever a
    // snapshot comes.
    QXFirebaseFirestore::Instance()->query(
        ZRNDatabaseManager::itemsCollectionPath(), query, true,
        [heard = heard_](auto*, QXFBFSQuerySnapshot* snapshot, QXError*) {
            // A failed or empty snapshot adds no count, so the last one heard stays the latest.
            if (!snapshot || snapshot->documents().empty()) return;
            auto* set = ZRNItemData::Create()->init(snapshot->documents().front()->plainValues());
            // Only the first document's likes are kept, even when several sets have the title.
            heard->push_back(set->currentYearLikeCount());
        });
}

void CommunityCommands::awaitHeard(CommandLine& line) {
    if (!isListening_) throw std::runtime_error("nothing is listened to");
    const int likes = static_cast<int>(line.amount());
    // Compares with the latest count only. After 1, 2 and 3, waiting for 2 goes on until a new 2
    // arrives, while waiting for 3 ends at once.
    if (!driver_.runUntil([&] { return !heard_->empty() && heard_->back() == likes; })) {
        // The error lists the counts in the order heard, so 1 and then 2 end the message with "it
        // heard: 1 2".
        std::string counts;
        for (int count : *heard_) counts += ' ' + std::to_string(count);
        throw std::runtime_error("the listener did not hear " + std::to_string(likes) +
                                 " likes in half a minute; it heard:" + (counts.empty() ? " nothing" : counts));
    }
    output_ << "heard likes " << likes << '\n';
}

}  // namespace drive
