#pragma once
// The key-value store of integers the game keeps between runs (level number, coins, ...).
// Reads take a default for a missing key; writes take effect at once.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Store {
 public:
  virtual ~Store() = default;
  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  /// Makes sure every write so far is on disk (the desktop calls it when the game is backgrounded).
  virtual void flush() {}

  /// Called after every write (the headless runner prints these).
  std::function<void(const std::string& key, int value)> onWrite;
};

/// A store that lives in memory only: tests, and the fallback when no directory is usable.
class MemoryStore : public Store {
 public:
  int getInt(std::string_view key, int defaultValue) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

 protected:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
