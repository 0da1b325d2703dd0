#pragma once
// A vector holding counted references: adding retains, removing releases.
// Out-of-range indices and null objects are ignored rather than trusted, so a
// bad index in game data can never crash the list.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

template <class T>
class RefVector {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;
  static constexpr std::ptrdiff_t npos = -1;

  RefVector() = default;
  RefVector(std::initializer_list<T*> items) {
    for (T* item : items) pushBack(item);
  }
  RefVector(const RefVector& other) : items_(other.items_) {
    for (T* item : items_) item->retain();
  }
  RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      for (T* item : other.items_) item->retain();
      clear();
      items_ = other.items_;
    }
    return *this;
  }
  RefVector& operator=(RefVector&& other) noexcept {
    if (this != &other) {
      clear();
      items_ = std::move(other.items_);
      other.items_.clear();
    }
    return *this;
  }
  ~RefVector() { clear(); }

  void reserve(std::size_t n) { items_.reserve(n); }
  void pushBack(T* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
  }
  // Inserts before `index`; an index past the end appends.
  void insert(std::size_t index, T* item) {
    if (!item) return;
    item->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
  }
  void popBack() {
    if (items_.empty()) return;
    T* item = items_.back();
    items_.pop_back();
    item->release();
  }
  void erase(std::size_t index) {
    if (index >= items_.size()) return;
    T* item = items_[index];
    // Out of the list before the release: a destructor may look at the list.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->release();
  }
  // Removes the first occurrence (or every one); returns whether any went.
  bool eraseObject(T* item, bool all = false) {
    bool removed = false;
    for (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end();
         it = std::find(items_.begin(), items_.end(), item)) {
      items_.erase(it);
      item->release();
      removed = true;
      if (!all) break;
    }
    return removed;
  }
  void replace(std::size_t index, T* item) {
    if (index >= items_.size() || !item) return;
    item->retain();
    T* old = items_[index];
    items_[index] = item;
    old->release();
  }
  void clear() {
    std::vector<T*> old;
    old.swap(items_);
    for (T* item : old) item->release();
  }

  T* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  T* front() const { return items_.empty() ? nullptr : items_.front(); }
  T* back() const { return items_.empty() ? nullptr : items_.back(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  std::ptrdiff_t index(const T* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? npos : it - items_.begin();
  }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const std::vector<T*>& data() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
