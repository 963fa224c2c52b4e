#include "qorvex/firebase/database/QXFirebaseDatabase.h"

#include "platform/engine/storage/Settings.h"
#include "platform/firebase/database/Database.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/database/DatabaseSelfTest.h"

namespace qorvex {
namespace {

constexpr char mainRootSetting[] = "firebase.self_test.main_root";
constexpr char transactionRootSetting[] = "firebase.self_test.transaction_root";

enum class TestType {
    Persistence = 0,
    ValueListener = 1,
    ChildListener = 2,
    ChildListenerAgain = 4,
    SimpleValues = 5,
    Transaction = 10,
};

}  // namespace

void QXFirebaseDatabase::prepareDatabase() {
    database_ = firebase::database::Database::GetInstance(QXFirebase::Instance()->app());
}

void QXFirebaseDatabase::test(int type) {
    if (!canUseDatabase()) return;

    const bool isTransaction = TestType{type} == TestType::Transaction;
    DatabaseSelfTest selfTest(*database_, Settings::text(isTransaction ? transactionRootSetting : mainRootSetting));
    switch (TestType{type}) {
    case TestType::Persistence: return selfTest.testPersistence();
    case TestType::ValueListener: return selfTest.testValueListener();
    case TestType::ChildListener:
    case TestType::ChildListenerAgain: return selfTest.testChildListener();
    case TestType::SimpleValues: return selfTest.testSimpleValues();
    case TestType::Transaction: return selfTest.testTransaction();
    }
}

}  // namespace qorvex
