#pragma once
// Lets a list be stored as a document: an object with one member "items".

template <class T>
struct ItemsWrapper {
    ItemsWrapper() = default;
    explicit ItemsWrapper(T it) : items(std::move(it)) {}
    T items;
};
