/*
 * The constructor's first read fills the list that later reads refill.
 */
#include "Rereading.h"

Rereading::Rereading(std::string path, ReadPlan plan)
    : path_(std::move(path))
    , plan_(plan)
{
    Read();
}

void Rereading::Read()
{
    ReadBbsList(list_, path_, window_, plan_);
}
