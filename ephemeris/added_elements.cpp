// The table of added bodies' elements: a map from scene name to an entry that
// owns its texts, under a reader-writer lock.
#include "ephemeris/added_elements.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

// An entry and the texts its pointers point into.
struct StoredEntry {
    std::string Name;
    std::string Designation;
    std::string Source;
    SmallBodyEntry Entry{};
};

struct Table {
    std::shared_mutex Lock;
    std::map<std::string, std::unique_ptr<StoredEntry>, std::less<>> Entries;
    // Entries replaced or removed: kept, since a lookup may still hold them.
    std::vector<std::unique_ptr<StoredEntry>> Retired;
};

Table& TheTable()
{
    static Table table;
    return table;
}

}  // namespace

void RegisterAddedElements(const std::string& name, const std::string& designation,
                           const OrbitalElements& elements, double epochJd,
                           const std::string& source)
{
    auto stored = std::make_unique<StoredEntry>();
    stored->Name = name;
    stored->Designation = designation;
    stored->Source = source;
    stored->Entry = SmallBodyEntry{stored->Name.c_str(), stored->Designation.c_str(), true,
                                   elements, epochJd, stored->Source.c_str()};
    Table& table = TheTable();
    const std::unique_lock lock(table.Lock);
    std::unique_ptr<StoredEntry>& slot = table.Entries[name];
    if (slot) table.Retired.push_back(std::move(slot));
    slot = std::move(stored);
}

void RemoveAddedElements(const std::string& name)
{
    Table& table = TheTable();
    const std::unique_lock lock(table.Lock);
    const auto found = table.Entries.find(name);
    if (found == table.Entries.end()) return;
    table.Retired.push_back(std::move(found->second));
    table.Entries.erase(found);
}

const SmallBodyEntry* AddedSmallBodyOf(const std::string& name)
{
    Table& table = TheTable();
    const std::shared_lock lock(table.Lock);
    const auto found = table.Entries.find(name);
    return found == table.Entries.end() ? nullptr : &found->second->Entry;
}
