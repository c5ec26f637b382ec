#include "profile/DocumentStream.h"

#include "platform/core/Log.h"
#include "profile/PlainRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <thread>
#include <vector>

namespace Profile {

namespace {

using nlohmann::json;

// Builds one JSON value from parser events.
class ValueBuilder {
public:
    bool Building() const { return !stack_.empty(); }

    void Open(json empty) {
        json* slot = Place(std::move(empty));
        stack_.push_back(slot);
    }
    // True when this closed the value being built.
    bool Close() {
        stack_.pop_back();
        return stack_.empty();
    }
    // True when this scalar is the whole value.
    bool Scalar(json value) {
        const bool whole = stack_.empty();
        Place(std::move(value));
        return whole;
    }
    void Key(std::string key) { key_ = std::move(key); }
    json Take() { return std::move(root_); }

private:
    json* Place(json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *stack_.back();
        if (parent.is_object()) {
            json& slot = parent[key_];
            slot = std::move(value);
            return &slot;
        }
        parent.push_back(std::move(value));
        return &parent.back();
    }

    json root_;
    std::vector<json*> stack_;
    std::string key_;
};

class Reader : public nlohmann::json_sax<json> {
public:
    explicit Reader(GameData& data) : data_(data) {}

    DocumentRead Finish() {
        DocumentRead result;
        if (!rootIsObject_) {
            result.why = "the document is not a JSON object";
        } else if (!sawPlayers_) {
            result.why = "the document has no list of players";
        } else {
            result.problems = problems_;
            result.status = problems_ > 0 ? DocumentRead::Status::Damaged : DocumentRead::Status::Good;
            return result;
        }
        data_ = GameData{};
        return result;
    }
    int& problems() { return problems_; }

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool v) override { return Scalar(v); }
    bool number_integer(number_integer_t v) override { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
    bool string(string_t& v) override { return Scalar(std::move(v)); }
    bool binary(binary_t& v) override { return Scalar(json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            rootKey_ = k;
        } else if (record_.Building()) {
            record_.Key(std::move(k));
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Where the parser is: depth 1 is inside the root object, depth 2 inside its "players" list.
    bool InPlayers() const { return playersOpen_ && depth_ == 2; }

    bool Scalar(json v) {
        if (depth_ == 0) return true; // a root that is not an object
        if (record_.Building()) {
            record_.Scalar(std::move(v));
        } else if (InPlayers()) {
            record_.Scalar(std::move(v));
            Record();
        } else if (depth_ == 1 && rootKey_ == "players") {
            NotAList();
        }
        return true;
    }

    bool Open(json empty) {
        if (depth_ == 0) {
            rootIsObject_ = empty.is_object();
        } else if (record_.Building() || InPlayers()) {
            record_.Open(std::move(empty));
        } else if (depth_ == 1 && rootKey_ == "players") {
            if (empty.is_array()) {
                // A repeated key: the last list is the document's, as when the whole tree is built.
                data_.players.clear();
                problems_ = 0;
                sawPlayers_ = true;
                playersOpen_ = true;
            } else {
                NotAList();
            }
        }
        ++depth_;
        return true;
    }

    bool Close() {
        --depth_;
        if (record_.Building()) {
            if (record_.Close()) Record();
        } else if (playersOpen_ && depth_ == 1) {
            playersOpen_ = false;
        }
        return true;
    }

    void NotAList() {
        sawPlayers_ = false;
        data_.players.clear();
    }

    void Record() {
        json entry = record_.Take();
        auto player = std::make_shared<Player>();
        if (ReadPlayer(entry, *player, problems_)) data_.players.push_back(std::move(player));
    }

    GameData& data_;
    ValueBuilder record_;
    std::string rootKey_;
    int depth_ = 0;
    int problems_ = 0;
    bool rootIsObject_ = false;
    bool sawPlayers_ = false;
    bool playersOpen_ = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Just past the object or array that opens at text[pos]; npos when it is not closed.
std::size_t EndOfValue(std::string_view text, std::size_t pos) {
    int depth = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        switch (text[i]) {
        case '"':
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (i >= text.size()) return std::string_view::npos;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0) return i + 1;
            break;
        default:
            break;
        }
    }
    return std::string_view::npos;
}

// A large document's records read on several threads at once. The text is cut before records that
// begin as the game writes them ('{"currency":' after "},"), each piece is read on a thread of its
// own, and the pieces count only when every record in them is plain and each piece ends exactly
// where the next begins; otherwise std::nullopt and the records are read one after another. `pos`
// is the first record; on success it is moved just past the list's ']'.
std::optional<std::vector<std::shared_ptr<Player>>> ReadPlainInParallel(std::string_view text,
                                                                        std::size_t& pos) {
    constexpr std::size_t kWorthIt = 8u << 20;
    constexpr unsigned kMostThreads = 4;
    const unsigned threads = std::min(kMostThreads, std::thread::hardware_concurrency());
    if (text.size() - pos < kWorthIt || threads < 2) return std::nullopt;
    constexpr std::string_view kBoundary = "},{\"currency\":";
    std::vector<std::size_t> starts{pos};
    for (unsigned k = 1; k < threads; ++k) {
        const std::size_t guess = pos + (text.size() - pos) / threads * k;
        const std::size_t at = text.find(kBoundary, std::max(guess, starts.back() + 1));
        if (at == std::string_view::npos) break;
        starts.push_back(at + 2);
    }
    if (starts.size() < 2) return std::nullopt;

    struct Piece {
        std::vector<std::shared_ptr<Player>> players;
        std::size_t end = 0; // just past the list, for the last piece
        bool ok = false;
    };
    std::vector<Piece> pieces(starts.size());
    auto read = [&](std::size_t k) {
        Piece& piece = pieces[k];
        const bool last = k + 1 == starts.size();
        std::size_t at = starts[k];
        auto space = [&] {
            while (at < text.size() && IsSpace(text[at]))
                ++at;
        };
        for (;;) {
            auto player = std::make_shared<Player>();
            if (!PlainRecord::Read(text, at, *player)) return;
            piece.players.push_back(std::move(player));
            space();
            if (at < text.size() && text[at] == ']' && last) {
                piece.end = at + 1;
                piece.ok = true;
                return;
            }
            if (at >= text.size() || text[at] != ',') return;
            ++at;
            space();
            if (!last && at >= starts[k + 1]) {
                piece.ok = at == starts[k + 1];
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < starts.size(); ++k)
        helpers.emplace_back(read, k);
    read(0);
    for (std::thread& t : helpers)
        t.join();

    std::vector<std::shared_ptr<Player>> players;
    std::size_t count = 0;
    for (const Piece& piece : pieces) {
        if (!piece.ok) return std::nullopt;
        count += piece.players.size();
    }
    players.reserve(count);
    for (Piece& piece : pieces)
        std::move(piece.players.begin(), piece.players.end(), std::back_inserter(players));
    pos = pieces.back().end;
    return players;
}

// The document as the game writes it, {"players":[{...},...]}, read record by record: a plain
// record straight from the text, any other one as a JSON value of its own through ReadPlayer.
// std::nullopt when the document has any other shape; the caller then reads it event by event.
std::optional<DocumentRead> ReadAsWritten(std::string_view text, GameData& data) {
    std::size_t pos = 0;
    auto space = [&] {
        while (pos < text.size() && IsSpace(text[pos]))
            ++pos;
    };
    auto eat = [&](std::string_view token) {
        space();
        if (text.substr(pos, token.size()) != token) return false;
        pos += token.size();
        return true;
    };
    if (!eat("{") || !eat("\"players\"") || !eat(":") || !eat("[")) return std::nullopt;
    int problems = 0;
    space();
    if (auto players = ReadPlainInParallel(text, pos)) {
        data.players = std::move(*players);
    } else if (!eat("]")) {
        do {
            space();
            if (pos >= text.size() || text[pos] != '{') return std::nullopt;
            auto player = std::make_shared<Player>();
            if (PlainRecord::Read(text, pos, *player)) {
                data.players.push_back(std::move(player));
                continue;
            }
            const std::size_t end = EndOfValue(text, pos);
            if (end == std::string_view::npos) return std::nullopt;
            const json entry = json::parse(text.begin() + pos, text.begin() + end, nullptr, false);
            if (entry.is_discarded()) return std::nullopt;
            if (ReadPlayer(entry, *player, problems)) data.players.push_back(std::move(player));
            pos = end;
        } while (eat(","));
        if (!eat("]")) return std::nullopt;
    }
    if (!eat("}")) return std::nullopt;
    space();
    if (pos != text.size()) return std::nullopt;
    DocumentRead result;
    result.problems = problems;
    result.status = problems > 0 ? DocumentRead::Status::Damaged : DocumentRead::Status::Good;
    return result;
}

} // namespace

std::optional<DocumentRead> DocumentStream::Read(std::string_view text, GameData& data) {
    data = GameData{};
    // Nested records (balances, statistics) report their repairs only to the log, so the warnings
    // this thread writes while reading count as problems too.
    int warningsBefore = engine::Log::ThreadWarningCount();
    if (std::optional<DocumentRead> result = ReadAsWritten(text, data)) {
        result->problems = std::max(result->problems, engine::Log::ThreadWarningCount() - warningsBefore);
        if (result->status == DocumentRead::Status::Good && result->problems > 0)
            result->status = DocumentRead::Status::Damaged;
        return result;
    }
    data = GameData{};
    warningsBefore = engine::Log::ThreadWarningCount();
    Reader reader(data);
    if (!json::sax_parse(text.begin(), text.end(), &reader)) {
        data = GameData{};
        return std::nullopt;
    }
    DocumentRead result = reader.Finish();
    if (result.status != DocumentRead::Status::Unusable)
        result.problems = std::max(result.problems, engine::Log::ThreadWarningCount() - warningsBefore);
    if (result.status == DocumentRead::Status::Good && result.problems > 0)
        result.status = DocumentRead::Status::Damaged;
    return result;
}

} // namespace Profile
