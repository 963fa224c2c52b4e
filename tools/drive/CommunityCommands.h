#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "community/data/records/ZRNItemData.h"
#include "community/screens/editing/ZRNItemDetailController.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "platform/engine/base/RefPtr.h"
#include "platform/engine/base/WeakRef.h"

namespace drive {

class CommandLine;
class Driver;

/// The commands of `ladder-drive` that play the community as a player would: through the game's stores, its set screen
/// and its notices, so that what they print is what the player is told. With `--settings` naming a community server,
/// the player is the data folder's server account, and the server's rules judge every write.
///
/// A write is sent by one command and told by another, `told`, so that a script can do something while it waits.
class CommunityCommands {
public:
    CommunityCommands(Driver& driver, std::ostream& output) : driver_(driver), output_(output) {}

    /// The lines of `--help` that describe these commands.
    static std::string_view description();

    /// False for a command that is none of these.
    bool run(const std::string& command, CommandLine& line);

private:
    void printPlayer(CommandLine& line);
    /// Signs in to the server through the game's sign-in, answering its account dialog with the name and password
    /// where there are some, and printing what it asks or tells.
    void signInToServer(const std::string& name, const std::string& password);
    void upload(CommandLine& line);
    void find(CommandLine& line);
    /// Taps the button of the vote, Like or Dislike, on the set's screen.
    void vote(CommandLine& line, const std::string& button);
    void edit(CommandLine& line);
    void remove(CommandLine& line);
    /// Saves a screenshot of the notice first where a file is named.
    void printNotice(const std::string& pngFile);
    void listen(CommandLine& line);
    void awaitHeard(CommandLine& line);

    /// The first shared set with this title; throws where there is none.
    engine::RefPtr<community::ZRNItemData> setTitled(const std::string& title);
    /// The set's screen over the community's, as the list opens it.
    void showSet(community::ZRNItemData* set, community::ZRNItemDetailType type);
    /// The button on the right of the shown set's bar, whatever its label says: Upload, or Save of an edit.
    void tapBarButton();
    void printSets(const engine::RefVector<community::ZRNItemData>& sets);

    Driver& driver_;
    std::ostream& output_;
    /// This year's likes of the first set of each snapshot that the listener has heard, oldest first. The listener
    /// shares it, as it may still hear once the commands are over.
    std::shared_ptr<std::vector<int>> heard_ = std::make_shared<std::vector<int>>();
    bool isListening_ = false;
    /// The community's screens over the set that `showSet` shows, once they are up.
    std::shared_ptr<engine::WeakRef<community::ZRNPlusNativationController>> shownRoot_ =
        std::make_shared<engine::WeakRef<community::ZRNPlusNativationController>>();
};

}  // namespace drive
