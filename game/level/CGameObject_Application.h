// The stage's level-script object: a placeholder until the level subsystem lands (it runs no script yet).
#pragma once

#include "engine/core/irrTypes.h"

//! Keeps the report request and the stage change that the level script stores for after the stage report.
class CGameObject_Application
{
public:
    //! The level script's stage change. With report non-zero it raises the report request and stores the stage and
    //! entry for later; a direct stage change (report 0) does nothing until the level subsystem lands.
    void METHOD_LOADSCENE(int stage, int entry, int report)
    {
        if (report != 0)
        {
            m_bReportRequest = 1;
            m_nLoadSceneStage = stage;
            m_nLoadSceneEntry = entry;
        }
    }

    irr::u8 GetReportRequest() const { return m_bReportRequest; }
    //! The play session clears the request when it opens the stage report.
    void ClearReportRequest() { m_bReportRequest = 0; }

    int GetLoadSceneStage() const { return m_nLoadSceneStage; }
    int GetLoadSceneEntry() const { return m_nLoadSceneEntry; }

private:
    irr::u8 m_bReportRequest = 0;
    int m_nLoadSceneStage = 0;
    int m_nLoadSceneEntry = 0;
};
