#pragma once

#include <memory>

// A part of a store that copies of the store share until one of them
// writes to it: the writer then takes a copy of its own first. Reading
// never copies.
template<typename T>
class SharedPart
{
public:
    SharedPart() : m_part(std::make_shared<T>()) {}
    SharedPart(const SharedPart &) = default;
    SharedPart &operator=(const SharedPart &) = default;
    // A part moved from is left empty, as a moved-from container is.
    SharedPart(SharedPart &&other) noexcept : m_part(std::move(other.m_part))
    {
        other.m_part = std::make_shared<T>();
    }
    SharedPart &operator=(SharedPart &&other) noexcept
    {
        m_part.swap(other.m_part);
        other.m_part = std::make_shared<T>();
        return *this;
    }

    const T &get() const { return *m_part; }
    // The part for writing, unshared first when another store holds it too.
    T &own()
    {
        if (m_part.use_count() > 1)
            m_part = std::make_shared<T>(*m_part);
        return *m_part;
    }
    // Lets go of the part, shared or not, for 'part'.
    void replace(T &&part) { m_part = std::make_shared<T>(std::move(part)); }
    void shareWith(const SharedPart &other) { m_part = other.m_part; }
    bool isSharedWith(const SharedPart &other) const { return m_part == other.m_part; }
    void swap(SharedPart &other) { m_part.swap(other.m_part); }

private:
    std::shared_ptr<T> m_part;
};
