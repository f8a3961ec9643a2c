// Transaction: a scope of grouped statements on one SQLiteDatabase.
//
//   fw::Transaction t(db);
//   if (!t.Active()) return;           // BeginTransaction failed, db.Error set
//   db.SQLExecute(...); ...
//   t.Commit();                        // nothing stored unless this succeeds
//
// The constructor begins the transaction; the destructor rolls it back when
// Commit was not called or failed. That rollback keeps the database's Error
// state of the statement that failed, so callers can still read it. The
// database must outlive the Transaction.
#pragma once

namespace fw {

class SQLiteDatabase;

class Transaction {
 public:
  explicit Transaction(SQLiteDatabase& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // True while begun and neither committed nor rolled back.
  bool Active() const { return active_; }
  // False (Error set) when the commit failed; the transaction stays open
  // and the destructor rolls it back.
  bool Commit();
  void Rollback();

 private:
  SQLiteDatabase& db_;
  bool active_ = false;
};

}  // namespace fw
