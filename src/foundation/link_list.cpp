/*
 * A doubly linked list of fixed-size records, each copied into its node's own allocation, with one
 * cursor (current_ and cur_index_) that every insert, delete and walk moves. Inserts go after the
 * cursor and leave it on the new record. Deletes move the cursor back one record. SortedList
 * searches outward from the cursor and places records with these same inserts.
 */
#include "foundation/link_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace ombra {

LinkList::~LinkList() { RemoveAll(); }

void LinkList::Init(std::uint16_t item_size) {
  first_ = last_ = current_ = nullptr;
  cur_index_ = last_index_ = -1;
  item_size_ = item_size;
}

// The record block starts right after the Node header (block() is this + 1). The max_align_t
// alignment here must match the delete in DeleteCurrent.
LinkList::Node* LinkList::NewNode(const void* data) const {
  // Node header and record block in one allocation, aligned for any record.
  void* raw = ::operator new(sizeof(Node) + item_size_, std::align_val_t{alignof(std::max_align_t)});
  Node* node = static_cast<Node*>(raw);
  node->next = node->prev = nullptr;
  std::memcpy(node->block(), data, item_size_);
  return node;
}

void LinkList::RemoveAll() {
  // Each DeleteCurrent steps the cursor back, so starting at the last record empties the list from
  // the end to the front.
  current_ = last_;
  cur_index_ = last_index_;
  while (current_ != nullptr) DeleteCurrent();
}

void LinkList::InsertFirst(const void* data) {
  if (data == nullptr) return;
  Node* node = NewNode(data);
  node->next = first_;
  if (first_ != nullptr) first_->prev = node;
  first_ = node;
  if (last_ == nullptr) last_ = node;
  current_ = node;
  cur_index_ = 0;
  ++last_index_;
}

void LinkList::InsertAfter(const void* data) {
  if (data == nullptr) return;
  // With no cursor (empty list, after Reset, or after walking past either end) the record goes to
  // the front, not the end.
  if (current_ == nullptr) {
    InsertFirst(data);
    return;
  }
  Node* node = NewNode(data);
  node->prev = current_;
  node->next = current_->next;
  if (current_->next != nullptr) current_->next->prev = node;
  current_->next = node;
  if (current_ == last_) last_ = node;
  current_ = node;
  ++cur_index_;
  ++last_index_;
}

void LinkList::DeleteCurrent() {
  if (current_ == nullptr) return;
  Node* node = current_;
  if (node->prev != nullptr) node->prev->next = node->next;
  else first_ = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  else last_ = node->prev;
  // Deleting the first record leaves no cursor and index -1, so the next Next starts at the first
  // record again.
  current_ = node->prev;
  --cur_index_;
  --last_index_;
  ::operator delete(node, std::align_val_t{alignof(std::max_align_t)});
}

void LinkList::Reset() {
  current_ = nullptr;
  cur_index_ = -1;
}

void* LinkList::Next() {
  if (current_ == nullptr) {
    current_ = first_;
    cur_index_ = current_ != nullptr ? 0 : -1;
  } else {
    current_ = current_->next;
    cur_index_ = current_ != nullptr ? cur_index_ + 1 : -1;
  }
  return CurrentRecord();
}

void* LinkList::Prev() {
  if (current_ != nullptr) {
    current_ = current_->prev;
    --cur_index_;
  }
  return CurrentRecord();
}

void* LinkList::GetAt(std::int32_t index) {
  if (index < 0 || index > last_index_) return nullptr;
  while (cur_index_ != index) {
    if (index > cur_index_) Next();
    else Prev();
  }
  return CurrentRecord();
}

void* LinkList::CurrentRecord() const { return current_ != nullptr ? current_->block() : nullptr; }

void SortedList::Insert(const void* p) {
  if (p == nullptr) return;
  if (IsEmpty()) {
    InsertAfter(p);
    return;
  }
  const void* q = CurrentRecord();
  if (q == nullptr) q = Next();
  // Keys 1, 3, 5 with the cursor on 1, inserting 4: the walk stops on 5, the last record; 5 > 4
  // steps back to 3, and 4 goes after 3. Equal keys are passed in either direction.
  if (IsGreater(p, q)) {
    while (!AtLast() && !IsGreater(q, p)) q = Next();
    if (IsGreater(q, p)) Prev();
    InsertAfter(p);
  } else {
    while (!AtFirst() && !IsGreater(p, q)) q = Prev();
    if (AtFirst() && IsGreater(q, p)) InsertFirst(p);
    else InsertAfter(p);
  }
}

void SortedList::ReplaceCurrent(const void* data) {
  if (data == nullptr) return;
  void* current = CurrentRecord();
  // A record with the same key is overwritten in place and keeps its position. Otherwise the
  // delete leaves the cursor on the previous record, and Insert searches from there.
  if (current != nullptr && IsEqual(current, data)) {
    std::memcpy(current, data, ItemSize());
    return;
  }
  DeleteCurrent();
  Insert(data);
}

}  // namespace ombra
