/*
 * Forwards each notification call to one replaceable backend, by default one that keeps everything
 * in a JSON file. That backend holds no state in memory: each operation reads the document, and
 * those that change it write it back whole. Read repairs the document's shape first, so the other
 * methods can rely on a list of entries with integer ids, a usable next id and a channel table.
 * Nothing is fired here; whether a notification counts as delivered follows from comparing its
 * time with the clock.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace engine::services {

namespace {

// The desktop centre: the list lives in a file, read and written whole on every change (it holds a
// handful of entries).
class FileBackend final : public LocalNotifications::Backend {
public:
    // Channels are keyed by id, so registering one again replaces its details.
    void RegisterChannel(const NotificationChannel& channel) override {
        nlohmann::json doc = Read();
        doc["channels"][channel.id] = {
            {"name", channel.name}, {"importance", channel.importance}, {"description", channel.description}};
        Write(doc);
    }
    // The id in the argument is ignored; the file hands them out. With nextId 5 the entry is
    // stored as 5, 6 is saved for the next, and 5 is returned.
    int Send(const ScheduledNotification& n) override {
        nlohmann::json doc = Read();
        int id = doc.value("nextId", 1);
        doc["nextId"] = id + 1;
        ScheduledNotification copy = n;
        copy.id = id;
        doc["pending"].push_back(ToJson(copy));
        Write(doc);
        return id;
    }
    // An entry due exactly now already counts as delivered. Delivered entries stay in the list
    // until they are cancelled; after that the id is unknown.
    NotificationStatus Status(int id) override {
        for (const auto& n : Pending())
            if (n.id == id)
                return n.fireTime <= LocalNotifications::Now() ? NotificationStatus::Delivered
                                                               : NotificationStatus::Scheduled;
        return NotificationStatus::Unknown;
    }
    void Update(const ScheduledNotification& n) override {
        nlohmann::json doc = Read();
        // The matching row is replaced whole, so the caller must pass all fields, not just the
        // changed ones. An unknown id changes no row.
        for (auto& row : doc["pending"])
            if (row.value("id", 0) == n.id) row = ToJson(n);
        Write(doc);
    }
    void Cancel(int id) override {
        nlohmann::json doc = Read();
        auto& list = doc["pending"];
        if (list.is_array())
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [id](const nlohmann::json& row) { return row.value("id", 0) == id; }),
                       list.end());
        Write(doc);
    }
    void CancelAll() override {
        nlohmann::json doc = Read();
        // "written" is set by Write, so with nothing pending and no such mark the call returns
        // without creating a file.
        if (doc["pending"].empty() && !doc.contains("written")) return;
        doc["pending"] = nlohmann::json::array();
        Write(doc);
    }
    std::vector<ScheduledNotification> Pending() override {
        std::vector<ScheduledNotification> out;
        nlohmann::json doc = Read();
        for (const auto& row : doc["pending"]) {
            if (!row.is_object()) continue;
            ScheduledNotification n;
            n.id = row.value("id", 0);
            n.channel = Text(row, "channel");
            n.title = Text(row, "title");
            n.text = Text(row, "text");
            n.smallIcon = Text(row, "smallIcon");
            // A missing or unreadable time becomes 0, the epoch, so such an entry reads as
            // delivered.
            n.fireTime = row.contains("fireTime") ? WholeNumber::Read(row["fireTime"]).value_or(0) : 0;
            out.push_back(std::move(n));
        }
        return out;
    }

private:
    // A value of another type gives an empty text; json's own value() would throw on it.
    static std::string Text(const nlohmann::json& row, const char* key) {
        auto it = row.find(key);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    static nlohmann::json ToJson(const ScheduledNotification& n) {
        return {{"id", n.id},     {"channel", n.channel},     {"title", n.title},
                {"text", n.text}, {"smallIcon", n.smallIcon}, {"fireTime", n.fireTime}};
    }
    // Returns a document of the expected shape whatever is on disk; a missing file gives an empty
    // one without a warning.
    static nlohmann::json Read() {
        nlohmann::json doc = nlohmann::json::object();
        std::ifstream in(LocalNotifications::FilePath());
        if (in) {
            // The false turns parse exceptions off: broken text yields a discarded value, which is
            // not an object and so falls to the warning.
            nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
            if (parsed.is_object())
                doc = parsed;
            else
                Log::Warn("{} could not be read; the notification list starts empty",
                          LocalNotifications::FilePath());
        }
        // Indexing adds a null for a missing key, so a missing list and one of the wrong type are
        // both replaced here.
        if (!doc["pending"].is_array()) doc["pending"] = nlohmann::json::array();
        // Only well-formed entries are kept.
        nlohmann::json kept = nlohmann::json::array();
        for (auto& row : doc["pending"])
            if (row.is_object() && row.contains("id") && WholeNumber::ReadInt(row["id"])) {
                // Stored back as a plain int, so the id lookups in Update, Cancel and Pending can
                // read it directly.
                row["id"] = *WholeNumber::ReadInt(row["id"]);
                kept.push_back(row);
            }
        doc["pending"] = kept;
        if (!doc.contains("nextId") || !WholeNumber::ReadInt(doc["nextId"]))
            doc["nextId"] = 1;
        else
            doc["nextId"] = *WholeNumber::ReadInt(doc["nextId"]);
        if (!doc["channels"].is_object()) doc["channels"] = nlohmann::json::object();
        return doc;
    }
    static void Write(nlohmann::json& doc) {
        doc["written"] = true;
        // A failed write is only logged; callers are not told.
        if (!AtomicFile::Write(LocalNotifications::FilePath(), doc.dump(2)))
            Log::Warn("could not write {}", LocalNotifications::FilePath());
    }
};

std::unique_ptr<LocalNotifications::Backend>& backend() {
    static std::unique_ptr<LocalNotifications::Backend> b;
    // Checked on every call, not just the first, so the file backend also returns after SetBackend
    // was given null.
    if (!b) b = std::make_unique<FileBackend>();
    return b;
}

} // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& c) {
    backend()->RegisterChannel(c);
}
int LocalNotifications::Send(const ScheduledNotification& n) {
    return backend()->Send(n);
}
NotificationStatus LocalNotifications::Status(int id) {
    return backend()->Status(id);
}
void LocalNotifications::Update(const ScheduledNotification& n) {
    backend()->Update(n);
}
void LocalNotifications::Cancel(int id) {
    backend()->Cancel(id);
}
void LocalNotifications::CancelAll() {
    backend()->CancelAll();
}
std::vector<ScheduledNotification> LocalNotifications::Pending() {
    return backend()->Pending();
}

void LocalNotifications::SetBackend(std::unique_ptr<Backend> b) {
    // The previous backend is destroyed here; its notifications are not carried over to the new
    // one.
    backend() = std::move(b);
}

int64_t LocalNotifications::Now() {
    using namespace std::chrono;
    // Uses the system clock because stored times must still mean the same after a restart;
    // fractions of a second are cut off.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalNotifications::FilePath() {
    return DataPaths::File("notifications.json");
}

} // namespace engine::services
