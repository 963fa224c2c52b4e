#include "tools/fuzz/Target.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNUserData.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/storage/UserDefault.h"
#include "platform/engine/storage/ValueList.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValue.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/formats/plist/QXPropertyListSerialization.h"
#include "qorvex/formats/xml/QXXMLDictionaryParser.h"
#include "qorvex/formats/xml/XMLNode.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXImage.h"

namespace fuzz {
namespace {

using namespace community;

// Between these two a picture is decoded in full, which takes seconds and shows nothing that a small one does not.
constexpr int64_t largestSmallPicture = 1 << 16;
constexpr int64_t smallestAbsurdPicture = 1 << 30;

void require(bool holds, const char* claim) {
    if (!holds) throw std::logic_error(std::string("It is not true that ") + claim);
}

/// Gives the path. The engine's own saving waits for the disk.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = FileUtils::getInstance()->getWritablePath() + name;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

bool readPropertyList(const std::string& input) {
    const std::string path = writeFile("input.plist", input);
    bool accepted = false;
    for (const char* kind : {typeid(QXArray*).name(), typeid(QXDictionary*).name()}) {
        const Ref* root = QXPropertyListSerialization::propertyListWithPath(path, kind);
        QXPropertyListSerialization::stringFromPropertyList(root);
        accepted = accepted || root;
    }
    const Value value = readValueList(input);
    require(readValueList(writeValueList(value)).isNone() == value.isNone(), "a written list reads back");
    return accepted;
}

bool readJsonObjects(const std::string& input) {
    const Ref* object = QXJson::objectFromString(input);
    const std::string written = QXJson::stringFromJsonObject(object);
    require(written.empty() || QXJson::objectFromString(written), "written objects read back");
    return object != nullptr;
}

bool readJsonValues(const std::string& input) {
    const Value value = QXJson::valueFromString(input);
    const std::string written = QXJson::stringFromJsonValue(value);
    require(written.empty() || QXJson::valueFromString(written).kind() == value.kind(), "written values read back");
    return !value.isNone();
}

/// The engine's two JSON files: the user's settings and the stored preferences.
bool readSettings(const std::string& input) {
    UserDefault* defaults = UserDefault::getInstance();
    const std::string path = writeFile(std::filesystem::path(defaults->getFilePath()).filename(), input);

    Settings::set("", Value(ValueMap{{"store", Value(ValueMap())}}));
    std::string error;
    const bool accepted = Settings::loadFile(path, error);
    require(accepted == error.empty(), "a refusal has a reason");

    defaults->reload();
    defaults->getBoolForKey("key");
    defaults->getIntegerForKey("key");
    defaults->getFloatForKey("key");
    std::filesystem::remove(path + ".damaged");
    return accepted;
}

bool readXml(const std::string& input) {
    auto* parser = QXXMLDictionaryParser::Create();
    const QXDictionary* root = nullptr;
    for (const bool collapses : {true, false}) {
        parser->setCollapseTextNodes(collapses);
        parser->setNodeNameMode(collapses ? QXXMLDictionaryNodeNameMode::RootOnly
                                          : QXXMLDictionaryNodeNameMode::Always);
        root = parser->dictionaryWithString(QXString::create(input));
        XMLStringForNode_withNodeName(root, QXString::create("root"));
    }
    return root != nullptr;
}

bool readStringTable(const std::string& input) {
    writeFile("xx.locale/Localized", input);
    return !QXLocale::localeWithLocaleIdentifier("xx")->localizedStringForKey("KEY").empty();
}

bool mayDeclareLargePicture(std::span<const uint8_t> jpeg) {
    // A frame header is FF Cx, two bytes of length, the precision, the height and the width. FF C4 is a code table.
    for (; jpeg.size() >= 9; jpeg = jpeg.subspan(1)) {
        if (jpeg[0] != 0xFF || jpeg[1] >> 4 != 0xC || jpeg[1] == 0xC4) continue;
        const int64_t pixels = int64_t{jpeg[5] << 8 | jpeg[6]} * (jpeg[7] << 8 | jpeg[8]);
        if (pixels > largestSmallPicture && pixels < smallestAbsurdPicture) return true;
    }
    return false;
}

bool readJpeg(const std::string& input) {
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    if (!input.starts_with("\xFF\xD8") || mayDeclareLargePicture(bytes)) return false;

    const std::unique_ptr<unsigned char[]> pixels(decompressImage(bytes.data(), bytes.size()));
    return QXImage::Create()->initWithEncodedData(bytes) && pixels;
}

void readRecords(const QXFBFSDocumentSnapshot& document) {
    auto* set = ZRNItemData::Create()->init(document.plainValues());
    set->currentYearLikeCount();
    set->getInGameItemDataList();
    set->setInGameItemTitle(1, document.documentId());
    set->setItemDetailList(set->getItemDetailDataList());
    ZRNUserData::Create()->init(document.plainValues())->maxGameCount();
    QXFirebaseFirestore::jsonStringWithData(document.data());
}

/// A reply finds the block of a listener under the key "query-sets-".
bool readFirestoreReply(const std::string& input) {
    bool answered = false;
    auto* store = QXFirebaseFirestore::Instance();
    store->query("sets", nullptr, true, [&](auto*, QXFBFSQuerySnapshot* snapshot, auto*) {
        answered = true;
        if (!snapshot) return;
        for (const auto& document : snapshot->documents()) readRecords(*document);
    });
    store->onQuery(input);
    store->removeQuery("sets", nullptr);
    return answered;
}

/// The requests of one round on a bridge of their own, so that their reply keys are numbered from 1.
struct FirestoreRound {
    static constexpr char path[] = "sets";

    FirestoreRound() {
        const auto counts = [this](size_t request) {
            return [this, request](auto*, QXFBFSQuerySnapshot* snapshot, auto*) {
                require(++answers[request] == 1, "a request is answered once");
                heard[request] = hearing;
                read(snapshot);
            };
        };
        const RefMap<Ref> fields = QXFirebaseFirestore::fieldsWithValues({{"title", Value("a")}});
        bridge->query(path, nullptr, counts(0));
        bridge->queryGeoPoint(path, "location", {37.5, 127}, 5, false, counts(1));
        bridge->addDocumentWithData(path, fields, counts(2));
        bridge->updateData(path, "d", fields, counts(3));
        bridge->updateData(path, "d", "likes", QXFBFSValue::fieldValueForIntegerIncrement(1), counts(4));
        bridge->deleteData(path, "d", counts(5));
        const char* methods[] = {"query",
                                 "queryGeoPoint",
                                 "addDocumentWithDataStatic",
                                 "updateDataStatic",
                                 "updateFieldDataStatic",
                                 "deleteDataStatic"};
        for (const char* method : methods) keys.push_back(std::to_string(keys.size() + 1) + '-' + method);
        answers.assign(keys.size(), 0);
        heard.assign(keys.size(), "");
        owed.assign(keys.size(), "");
        for (const std::string& key : keys) require(bool(bridge->getBlocks(key)), "a request waits under its key");

        // A listener of the same query as the first request, which must not take that one's replies.
        bridge->query(path, nullptr, true, [this](auto*, QXFBFSQuerySnapshot* snapshot, auto*) {
            ++listenerHeard;
            read(snapshot);
        });
        listenerKey = QXFirebaseFirestore::queryKey(path, nullptr);
    }

    static void read(const QXFBFSQuerySnapshot* snapshot) {
        if (!snapshot) return;
        for (const auto& document : snapshot->documents()) readRecords(*document);
    }

    /// "$L" stands for the listener's key, and "$" with a digit for the key of that request, counted from 0.
    std::string withKeys(std::string_view line) const {
        std::string reply;
        for (size_t at = 0; at < line.size(); ++at) {
            const char next = at + 1 < line.size() ? line[at + 1] : '\0';
            if (line[at] == '$' && next == 'L') {
                reply += listenerKey;
            } else if (line[at] == '$' && next >= '0' && next <= '9') {
                reply += keys[static_cast<size_t>(next - '0') % keys.size()];
            } else {
                reply += line[at];
                continue;
            }
            ++at;
        }
        return reply;
    }

    /// Hands the bridge a reply, and notes those that its listener and each request have to hear: a request, the first
    /// reply under its very key, and none other.
    void feed(const std::string& reply) {
        const Value parsed = QXJson::valueFromString(reply);
        const std::string key = parsed.asMap().empty() ? "" : parsed["block_key"].asString();
        if (!parsed.asMap().empty() && key == listenerKey) ++listenerOwed;
        for (size_t request = 0; request < keys.size(); ++request) {
            if (!parsed.asMap().empty() && key == keys[request] && owed[request].empty()) owed[request] = reply;
        }
        hearing = reply;
        bridge->onQuery(reply);
    }

    size_t answered() const { return std::ranges::count(answers, 1); }

    const RefPtr<QXFirebaseFirestore> bridge = makeRef<QXFirebaseFirestore>();
    std::vector<std::string> keys;
    std::string listenerKey;
    std::vector<int> answers;
    /// The reply that each request heard, and the one that it had to.
    std::vector<std::string> heard;
    std::vector<std::string> owed;
    std::string hearing;
    int listenerHeard = 0;
    int listenerOwed = 0;
};

/// The lines of the input are replies to one round of requests, with forged, repeated, unknown and malformed keys;
/// those after a line "late" come after the round's own replies. Every request is answered once, by the first reply
/// under its own key, and the listener hears each reply under its key and no other.
bool answerFirestoreRound(const std::string& input) {
    FirestoreRound round;
    bool isLate = false;
    std::vector<std::string> late;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = std::string_view(input).substr(start, end - start);
        start = end + 1;
        if (line == "late") {
            isLate = true;
        } else if (isLate) {
            late.push_back(round.withKeys(line));
        } else {
            round.feed(round.withKeys(line));
        }
    }
    const size_t answeredByInput = round.answered();
    for (size_t request = 0; request < round.keys.size(); ++request) {
        ValueMap reply{{"block_key", Value(round.keys[request])}};
        if (request % 2) reply["error"] = Value("refused");
        round.feed(QXJson::stringFromJsonValueMap(reply));
    }
    for (const std::string& reply : late) round.feed(reply);

    require(round.answered() == round.keys.size(), "every request is answered once its round is over");
    require(round.heard == round.owed, "each request hears the first reply under its own key, and no other");
    require(round.listenerHeard == round.listenerOwed, "a listener hears every reply under its key, and no other");
    return answeredByInput > 0 || round.listenerOwed > 0;
}

constexpr Target targets[] = {
    {"plist", readPropertyList},
    {"json-objects", readJsonObjects},
    {"json-values", readJsonValues},
    {"settings", readSettings},
    {"xml", readXml},
    {"strings", readStringTable},
    {"jpeg", readJpeg},
    {"firestore", readFirestoreReply},
    {"firestore-round", answerFirestoreRound},
};

}  // namespace

std::span<const Target> Target::all() {
    return targets;
}

const Target* Target::named(std::string_view name) {
    const Target* found = std::ranges::find(targets, name, &Target::name);
    return found != std::end(targets) ? found : nullptr;
}

void Target::useFolder(const std::filesystem::path& folder) {
    require(FileUtils::getInstance()->setWritablePath(folder), "the folder can be written to");
    FileUtils::getInstance()->addSearchPath(FileUtils::getInstance()->getWritablePath(), true);
}

bool Target::run(const std::string& input) const {
    const bool accepted = read(input);
    AutoreleasePool::drain();
    return accepted;
}

}  // namespace fuzz
