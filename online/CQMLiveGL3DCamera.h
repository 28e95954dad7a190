// The camera record of the online client's renderer. The client draws only in 2D and its one perspective effect
// builds its own matrices, so nothing reads this record: it keeps whom it was set up for.
#pragma once

class CQMLive;

class CQMLiveGL3DCamera
{
public:
    explicit CQMLiveGL3DCamera(bool perspective) : m_bPerspective(perspective) {}

    void Init(CQMLive* owner, bool perspective)
    {
        m_pOwner = owner;
        m_bPerspective = perspective;
    }
    CQMLive* GetOwner() const { return m_pOwner; }
    bool IsPerspective() const { return m_bPerspective; }

private:
    CQMLive* m_pOwner = nullptr;
    bool m_bPerspective;
};
