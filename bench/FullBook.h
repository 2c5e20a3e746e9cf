// A full book for benchmarks: every kind filled to its ID limit, every group
// to its capacity, every text to the width of its device record.
#pragma once

#include "AdrData.h"

namespace fullbook
{
inline wxString Text(size_t width, WORD id, char fill)
{
    wxString text = wxString::Format("%u", static_cast<unsigned>(id));
    text.Pad(width - text.length(), fill);
    return text;
}

inline void FillDevice(CAdrData& book, const wxString& tag)
{
    for (WORD id = 1; id <= CAdrMemberAioFax::MAX_ID; ++id)
    {
        CAdrMemberAioFax fax;
        fax.SetId(id);
        fax.SetName(Text(32, id, 'f').Left(32 - tag.length()) + tag);
        fax.m_strFaxNumber = Text(50, id, '5');
        book.SetAioFaxMember(&fax);
    }
    for (WORD id = 1; id <= CAdrMemberAioEmail::MAX_ID; ++id)
    {
        CAdrMemberAioEmail mail;
        mail.SetId(id);
        mail.SetName(Text(32, id, 'e'));
        mail.m_strEmailAddress = Text(54, id, 'm') + "@example.c";
        book.SetAioEmailMember(&mail);
    }
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        CAdrMemberAioServer server;
        server.SetId(id);
        server.SetName(Text(32, id, 's'));
        server.m_strServerName = Text(64, id, 'h');
        server.m_strLoginName = Text(96, id, 'l');
        server.m_strPassword = Text(32, id, 'p');
        server.m_strPath = Text(96, id, 'd');
        server.m_strShareName = Text(32, id, 'n');
        CAdrShareData share;
        share.m_bShared = 1;
        share.m_bAutoShare = 1;
        share.m_strHostName = "pc";
        share.m_strShareName = server.m_strShareName;
        share.m_strLocalPath = Text(96, id, 'L');
        share.m_strPath = server.m_strPath;
        share.m_strLoginName = server.m_strLoginName;
        share.m_strPassword = server.m_strPassword;
        share.m_wSeq = id;
        share.m_wServerId = id;
        book.SetAioServer(&server, &share);
    }
    for (WORD id = 1; id <= CAdrGroupAioFax::MAX_ID; ++id)
    {
        CAdrGroupAioFax group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'g');
        for (WORD m = 1; m <= CAdrGroupAioFax::CAPACITY; ++m)
            group.AddMember(m);
        book.SetAioFaxGroup(&group);
    }
    for (WORD id = 1; id <= CAdrGroupAioEmail::MAX_ID; ++id)
    {
        CAdrGroupAioEmail group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'g');
        for (WORD m = 1; m <= CAdrGroupAioEmail::CAPACITY; ++m)
            group.AddMember(static_cast<WORD>(m + id % 10));
        book.SetAioEmailGroup(&group);
    }
}

inline void FillPcFax(CAdrData& book, const wxString& tag)
{
    for (WORD id = 1; id <= CAdrMemberPcFax::MAX_ID; ++id)
    {
        CAdrMemberPcFax pc;
        pc.SetId(id);
        pc.SetName(Text(32, id, 'c').Left(32 - tag.length()) + tag);
        pc.m_strFaxNumber = Text(50, id, '7');
        pc.m_strExtraText1 = Text(64, id, 'x');
        pc.m_strExtraText2 = Text(254, id, 'y');
        pc.m_tUpdatedOn = 1700000000 + id;
        book.SetPcFaxMember(&pc);
    }
    for (WORD id = 1; id <= CAdrGroupPcFax::MAX_ID; ++id)
    {
        CAdrGroupPcFax group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'q');
        for (WORD m = 0; m < CAdrGroupPcFax::CAPACITY; ++m)
            group.AddMember(static_cast<WORD>(1 + (id + m * 17) % 500));
        book.SetPcFaxGroup(&group);
    }
}

inline void FullBook(CAdrData& book, const wxString& tag = "")
{
    FillDevice(book, tag);
    FillPcFax(book, tag);
}
} // namespace fullbook
