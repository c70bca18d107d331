#pragma once

#include "wisp/box/box_base_impl.h"

namespace wisp {

// The kind of box the store creates: every value held in memory.
class BoxImpl final : public BoxBaseImpl {
public:
    using BoxBaseImpl::BoxBaseImpl;
};

} // namespace wisp
