// One container of the device-link library, deleted when it goes out of
// scope unless it was handed on with Release.
#pragma once

#include "data/DlnkApi.h"

class CDlnkHandle
{
public:
    explicit CDlnkHandle(const DlnkApi& api) : m_api(api), m_h(api.DLNKData_Create()) {}
    ~CDlnkHandle()
    {
        if (m_h)
            m_api.DLNKData_Delete(m_h);
    }
    CDlnkHandle(const CDlnkHandle&) = delete;
    CDlnkHandle& operator=(const CDlnkHandle&) = delete;

    HDLNKDATA Get() const { return m_h; }
    HDLNKDATA Release()
    {
        HDLNKDATA h = m_h;
        m_h = nullptr;
        return h;
    }

private:
    const DlnkApi& m_api;
    HDLNKDATA m_h;
};
