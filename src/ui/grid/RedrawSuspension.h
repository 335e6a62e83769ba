#pragma once

#include "StringGrid.h"

// Keeps a grid from repainting (and its model notifications batched) for a
// scope; resumes on every path, a raised error included.
class RedrawSuspension
{
public:
    explicit RedrawSuspension(StringGrid *grid)
        : m_grid(grid)
    {
        m_grid->suspendRedraw();
    }
    ~RedrawSuspension() { m_grid->resumeRedraw(); }
    RedrawSuspension(const RedrawSuspension &) = delete;
    RedrawSuspension &operator=(const RedrawSuspension &) = delete;

private:
    StringGrid *m_grid;
};
