// Small builders for the data-layer tests.
#pragma once

#include "data/AdrData.h"

#include <initializer_list>

// The builders set ids through SetId, so an id outside the kind's range throws while building
// instead of producing an invalid entry.
inline CAdrMemberAioFax MakeFax(WORD id, const wxString& name = "Fax",
                                const wxString& number = "123")
{
    CAdrMemberAioFax e;
    e.SetId(id);
    e.SetName(name);
    e.m_strFaxNumber = number;
    return e;
}

inline CAdrMemberAioEmail MakeEmail(WORD id, const wxString& name = "Mail",
                                    const wxString& address = "a@b.c")
{
    CAdrMemberAioEmail e;
    e.SetId(id);
    e.SetName(name);
    e.m_strEmailAddress = address;
    return e;
}

// Host, path, login and password are fixed, so two servers built with the same id, name and share
// compare equal.
inline CAdrMemberAioServer MakeServer(WORD id, const wxString& name = "Srv",
                                      const wxString& share = "scans")
{
    CAdrMemberAioServer e;
    e.SetId(id);
    e.SetName(name);
    e.m_strServerName = "host";
    e.m_strShareName = share;
    e.m_strPath = "in";
    e.m_strLoginName = "scan";
    e.m_strPassword = "pw";
    return e;
}

inline CAdrMemberPcFax MakePcFax(WORD id, const wxString& name = "Pc", const wxString& number = "9")
{
    CAdrMemberPcFax e;
    e.SetId(id);
    e.SetName(name);
    e.m_strFaxNumber = number;
    return e;
}

// Works for any group type with SetId and AddMember; members are added in the order given.
template <class G>
G MakeGroup(WORD id, std::initializer_list<WORD> members, const wxString& name = "Grp")
{
    G g;
    g.SetId(id);
    g.m_strName = name;
    for (WORD m : members)
        g.AddMember(m);
    return g;
}

// serverId and seq are the fields SHARE_CMP_CONTENT ignores, so shares built with only these
// differing match by content.
inline CAdrShareData MakeShare(WORD serverId, WORD seq, bool shared)
{
    CAdrShareData s;
    s.m_bShared = shared ? 1 : 0;
    s.m_bAutoShare = 1;
    s.m_strHostName = "pc";
    s.m_strShareName = "scans";
    s.m_strLocalPath = "/home/u/Scans";
    s.m_strPath = "in";
    s.m_strLoginName = "scan";
    s.m_strPassword = "pw";
    s.m_wSeq = seq;
    s.m_wServerId = serverId;
    return s;
}
