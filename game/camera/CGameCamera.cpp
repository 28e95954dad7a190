// The gameplay camera placeholder: what the background asks of it.
#include "game/camera/CGameCamera.h"

#include "game/level/CBackGround.h"

bool CGameCamera::IsBGSegmentInView(const _BGSegmentNode* segment) const
{
    return segment && segment->m_bVisible != 0;
}
