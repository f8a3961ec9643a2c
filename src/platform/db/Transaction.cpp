#include "fw/Transaction.h"

#include "fw/SQLiteDatabase.h"

namespace fw {

Transaction::Transaction(SQLiteDatabase& db) : db_(db) { active_ = db_.BeginTransaction(); }

Transaction::~Transaction() {
  if (active_) db_.RollbackKeepingError();
}

bool Transaction::Commit() {
  if (!active_) return false;
  // SQLite ends a transaction by itself after some failures (disk full, I/O):
  // then there is nothing left to commit and the work is lost.
  if (!db_.InTransaction()) {
    active_ = false;
    return false;
  }
  if (!db_.Commit()) return false;
  active_ = false;
  return true;
}

void Transaction::Rollback() {
  if (!active_) return;
  db_.Rollback();
  active_ = false;
}

}  // namespace fw
