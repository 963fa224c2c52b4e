#pragma once

#include <string>

#include "platform/firebase/database/Database.h"

/// Arms the player of the transaction test, and adds the int at `increment` to the score.
firebase::database::TransactionResult test_callback(firebase::database::MutableData* data, void* increment);

namespace qorvex {

/// There is no event loop to run: the SDK has its own thread.
inline bool ProcessEvents(int /*milliseconds*/) {
    return true;
}

/// Blocks until the step is over, or a time limit has passed, and logs an error unless it succeeded.
void WaitForCompletion(const firebase::FutureBase& future, const char* stepName);

/// The sequences behind `QXFirebaseDatabase::test`. Each logs its outcomes, and goes on after a failure.
class DatabaseSelfTest {
public:
    /// Logs the URL of the root child, under which everything is written.
    DatabaseSelfTest(firebase::database::Database& database, const std::string& rootName);

    void testPersistence();
    /// Its listener stays for the rest of the process.
    void testValueListener();
    void testChildListener();
    void testSimpleValues();
    void testTransaction();

private:
    void writeEntities(const firebase::database::DatabaseReference& entities);
    void setSimpleValues();
    void getSimpleValues();
    void removeSimpleValue();
    void writePersistentValue(const std::string& text);
    void readPersistentValueOffline(const std::string& text);

    firebase::database::Database& database_;
    firebase::database::DatabaseReference root_;
    std::string rootUrl_;
};

}  // namespace qorvex
