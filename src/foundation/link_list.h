#pragma once
// LinkList: a doubly linked list of fixed-size records with one built-in
// cursor. The list stores copies of exactly ItemSize bytes; pointers it hands
// out point into the stored block and stay valid until that record is deleted.
//
// SortedList keeps its records in non-descending key order; subclasses define
// the key through IsEqual and IsGreater. The insertion search starts from the
// cursor, which decides where a record goes among equal keys (see Insert).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ombra {

class LinkList {
 public:
  LinkList() = default;
  virtual ~LinkList();
  LinkList(const LinkList&) = delete;
  LinkList& operator=(const LinkList&) = delete;

  // Forgets the links without freeing (only right after construction) and sets the record size.
  void Init(std::uint16_t item_size);
  void RemoveAll();
  void InsertFirst(const void* data);
  void InsertAfter(const void* data);
  void DeleteCurrent();
  void Reset();
  void* Next();
  void* Prev();
  void* GetAt(std::int32_t index);
  void* CurrentRecord() const;

  bool IsEmpty() const { return first_ == nullptr; }
  bool AtFirst() const { return current_ == first_; }
  bool AtLast() const { return current_ == last_; }
  std::int32_t CurIndex() const { return cur_index_; }
  std::int32_t LastIndex() const { return last_index_; }
  std::int32_t Count() const { return last_index_ + 1; }
  std::uint16_t ItemSize() const { return item_size_; }

 private:
  struct Node {
    Node* next;
    Node* prev;
    std::byte* block() { return reinterpret_cast<std::byte*>(this + 1); }
  };
  Node* NewNode(const void* data) const;

  std::uint16_t item_size_ = 0;
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* current_ = nullptr;
  std::int32_t cur_index_ = -1;
  std::int32_t last_index_ = -1;
};

class SortedList : public LinkList {
 public:
  void Insert(const void* data);
  void ReplaceCurrent(const void* data);

  virtual bool IsEqual(const void* a, const void* b) const = 0;
  virtual bool IsGreater(const void* a, const void* b) const = 0;
};

// Typed views: the record type is a plain trivially copyable structure.
template <typename T, typename Base = LinkList>
class RecordList : public Base {
  static_assert(std::is_trivially_copyable_v<T>);
  static_assert(sizeof(T) <= 0xFFFF);

 public:
  RecordList() { Base::Init(static_cast<std::uint16_t>(sizeof(T))); }
  T* Next() { return static_cast<T*>(Base::Next()); }
  T* Prev() { return static_cast<T*>(Base::Prev()); }
  T* GetAt(std::int32_t index) { return static_cast<T*>(Base::GetAt(index)); }
  T* CurrentRecord() const { return static_cast<T*>(Base::CurrentRecord()); }
  void InsertFirst(const T& record) { Base::InsertFirst(&record); }
  void InsertAfter(const T& record) { Base::InsertAfter(&record); }
  // Moves the cursor to the last record and inserts after it.
  void Append(const T& record) {
    Base::GetAt(Base::LastIndex());
    Base::InsertAfter(&record);
  }
};

// A sorted list of T ordered by the value `KeyOf` returns (compared with == and >).
template <typename T, auto KeyOf>
class KeyedSortedList : public RecordList<T, SortedList> {
 public:
  void Insert(const T& record) { SortedList::Insert(&record); }
  void ReplaceCurrent(const T& record) { SortedList::ReplaceCurrent(&record); }
  bool IsEqual(const void* a, const void* b) const override {
    return KeyOf(*static_cast<const T*>(a)) == KeyOf(*static_cast<const T*>(b));
  }
  bool IsGreater(const void* a, const void* b) const override {
    return KeyOf(*static_cast<const T*>(a)) > KeyOf(*static_cast<const T*>(b));
  }
};

}  // namespace ombra
