#pragma once
// IDatabaseEntry: an authored object that an ObjectDatabase numbers with its position.
namespace Corvane::TillrunEngine::Data::Database {

class IDatabaseEntry {
  public:
    virtual ~IDatabaseEntry() = default;
    // The object's position in its database; set by the database, -1 until then by convention.
    [[nodiscard]] virtual int DatabaseIndex() const = 0;
    virtual void SetDatabaseIndex(int index) = 0;
};

}  // namespace Corvane::TillrunEngine::Data::Database
