/*
 * Scans the program's own sources for the picture, sound and text names they spell out, and checks
 * that the bundle can supply each one. Two helpers turn a parsed source file into a set of
 * resource paths or of text keys, and the tests look these up through the same file and locale
 * classes that the app uses. Each scan also counts what it checked, since a scan that finds
 * nothing would otherwise pass. The last tests turn to the reports that a failed lookup makes at
 * run time.
 */
#include <set>
#include <sstream>

#include "game/shell/Global.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/MissingName.h"
#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/ui/Skin.h"
#include "tests/support/AppTest.h"
#include "tests/system/SourceFile.h"

namespace game {
namespace {

using support::SourceFile;

const std::set<std::string> resourceEndings = {".png", ".jpg", ".jpeg", ".wav", ".ogg", ".mp3"};
/// The app writes these itself. A background's name is filled in below.
const std::set<std::string> noResources = {"result_screenshot.jpg", "%s/tmp_cell_%lu_%lu.jpg", "theme/%s.jpg"};

// A literal with a slash is taken as a path as it stands; a bare name such as "a.png" is resolved
// by skinPath with the stem of the file that names it. A literal that is only an ending, such as
// ".png", has no extension for std::filesystem, so a table of endings adds nothing.
std::set<std::string> resourcesNamedBy(const SourceFile& file) {
    std::set<std::string> paths;
    for (const std::string& text : file.literals()) {
        const std::string ending = std::filesystem::path(text).extension();
        if (resourceEndings.contains(ending) && !noResources.contains(text)) {
            paths.insert(text.find('/') == std::string::npos ? skinPath(file.stem().c_str(), text.c_str()) : text);
        }
        // Background names carry no ending, so the test above passes them by; only these files'
        // literals are tried as such names.
        const bool knowsBackgrounds = file.stem() == "Global" || file.stem().starts_with("MHTheme");
        if (knowsBackgrounds && text.starts_with("background_")) {
            paths.insert(Global::Instance()->getBackgroundImageFile(text));
        }
    }
    return paths;
}

// Judges only the part before the first underscore, which needs two or more capitals: "MENU_2"
// passes, while "A_B", "Start" and "RESET2" do not.
bool looksLikeKey(const std::string& text) {
    const std::string word = text.substr(0, text.find('_'));
    return word.size() > 1 && std::ranges::all_of(word, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

/// A file that asks for a key in a variable takes it from its own tables, so all that looks like one there counts.
std::set<std::string> keysUsedBy(const SourceFile& file) {
    std::set<std::string> keys;
    bool asksByVariable = false;
    for (const SourceFile::Call& call : file.calls()) {
        if (call.function != "localized") continue;
        bool isSpelledOut = false;
        // Tokens are evaluated one by one, so a choice between two literals in one argument yields
        // both keys.
        for (const SourceFile::Token& token : call.arguments.at(0)) {
            const auto key = file.evaluate({&token, 1});
            if (key) keys.insert(*key);
            isSpelledOut = isSpelledOut || key;
        }
        // One call without any spelled-out key is enough to bring in the file's literals.
        asksByVariable = asksByVariable || !isSpelledOut;
    }
    if (asksByVariable) std::ranges::copy_if(file.literals(), std::inserter(keys, keys.end()), looksLikeKey);
    return keys;
}

using BundleCompletenessTest = support::AppTest;

TEST_F(BundleCompletenessTest, EveryPictureAndSoundThatTheSourcesNameIsInTheBundle) {
    int count = 0;
    for (const SourceFile& file : SourceFile::all()) {
        for (const std::string& path : resourcesNamedBy(file)) {
            // A missing file and an empty one both fail here, and the loop goes on to list the
            // rest.
            EXPECT_NE(FileUtils::getInstance()->readFile(path).value_or(""), "") << file.name() << " names " << path;
            ++count;
        }
    }
    EXPECT_GT(count, 80) << "the scan has lost sight of the names";
}

TEST_F(BundleCompletenessTest, EveryKeyThatTheSourcesUseHasAnEnglishAndAKoreanText) {
    int count = 0;
    for (const SourceFile& file : SourceFile::all()) {
        for (const std::string& key : keysUsedBy(file)) {
            for (const char* language : {"en", "ko"}) {
                EXPECT_NE(QXLocale::localeWithLocaleIdentifier(language)->localizedStringForKey(key), "")
                    << file.name() << " uses " << key << ", which has no text in " << language;
            }
            ++count;
        }
    }
    EXPECT_GT(count, 60) << "the scan has lost sight of the keys";
}

// The lookup covers the table's own language too, so a key whose own text is empty fails as well.
TEST_F(BundleCompletenessTest, EachTableHasATextForEveryKeyOfTheOther) {
    const char* const languages[] = {"en", "ko"};
    int count = 0;
    for (const char* language : languages) {
        const std::string table =
            FileUtils::getInstance()->readFile(std::string(language) + ".locale/Localized").value();
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);) {
            const bool isComment = line.find("//") != std::string::npos || line.find("/*") != std::string::npos;
            if (!line.starts_with('"') || isComment) continue;
            // For a line that starts with "START" in quotes, the closing quote is at 6, so 5
            // characters are taken from 1.
            const std::string key = line.substr(1, line.find('"', 1) - 1);
            for (const char* other : languages) {
                EXPECT_NE(QXLocale::localeWithLocaleIdentifier(other)->localizedStringForKey(key), "")
                    << language << " has " << key << ", which has no text in " << other;
            }
            ++count;
        }
    }
    EXPECT_GT(count, 60) << "the tables have lost their keys";
}

// The list at the end must match exactly and in order, so it also proves that the data folder's
// picture and the chosen background, both gone, were not reported.
TEST_F(BundleCompletenessTest, WhatTheCodeMissesIsReportedButNotWhatTheUserNames) {
    ExpectedMisses misses;
    Sprite::create(dataDirectory() / "gone.png");
    Global::Instance()->setBackgroundImage("gone");
    tapText("START");
    advance(1);
    EXPECT_TRUE(shows("RESET"));

    Sprite::create("res/gone.png");
    AudioEngine::getInstance()->playEffect("sound/gone.wav");
    localized("GONE");
    jni::findClass("com/qorvex/Gone");
    // String.length() returns an int, so asking for a long finds no method though the class
    // exists.
    jni::Method::find("java/lang/String", "length", "()J");
    EXPECT_THAT(misses.names(), testing::ElementsAre("res/gone.png", "sound/gone.wav", "GONE", "com/qorvex/Gone",
                                                     "java/lang/String.length()J"));
}

#ifdef LADDER_SANITIZE
TEST(MissingNameTest, EndsTheSanitizeBuild) {
    EXPECT_DEATH(reportMissing("picture", "res/gone.png"), "missing: picture res/gone.png");
}
#endif

}  // namespace
}  // namespace game
