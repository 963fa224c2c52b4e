#pragma once

#include <functional>
#include <string>
#include <vector>

#include "community/data/records/ZRNItemData.h"

/// Users and sample data for pages, tests and benchmarks, written through the real stores into the local backend.
/// The framework has to be launched. Each of these returns when the store has answered, and runs no frame meanwhile;
/// after half a minute without an answer it throws `std::runtime_error`.
namespace drive {

/// Starts the ladder's service, Firebase and sign-in, without ads, and settles the votes left pending, as the game's
/// start does. What is running already is left alone.
void prepareCommunity();

/// Makes this uid the signed-in user, with no dialog, after `prepareCommunity`. The user code of "u1" is "1681".
void signInAs(const std::string& uid = "u1");

/// Whether the settings name a community server. Its rules would refuse what the samples write for other uids, so
/// then the player is the data folder's own server account, and no sample is written.
bool playsOnServer();

/// Signs in the pages' player: "u1" on the SQLite file; on a server, whoever is signed in already, or else the data
/// folder's server account through the game's anonymous sign-in, which makes one where the server takes sign-ups.
/// False when the server let nobody in. A folder with no account, on a server that takes no sign-ups, has the game
/// ask for one in a dialog, and this throws, as nothing answers.
bool signInPlayer();

/// Delivers replies until the condition holds.
void deliverRepliesUntil(const std::function<bool()>& condition);

/// Delivers the replies to everything that has been sent, and to the requests that the stores make in turn.
void waitForStore();

/// An autoreleased set with these entries, both as its game list and as its detail list.
community::ZRNItemData* makeSet(const std::string& title, const std::vector<std::string>& entries = {},
                                const std::vector<std::string>& tags = {});

/// Fills the collections of the current language, once, and leaves "u1" signed in:
/// - six shared sets with tags, categories, this year's likes and places around Seoul, two of them by "u1";
/// - the users "u1", "u2" and "u3", each with games in slots 1 and 2, and "u1" following the other two;
/// - this month's counters, and the three history lists.
/// On a community server it signs the player in and writes nothing but the player's own user record.
void fillSampleCommunity();

}  // namespace drive
