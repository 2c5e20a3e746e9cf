// Records the message boxes a test provokes and answers them.
#pragma once

#include "res/MsgHook.h"

#include <deque>
#include <vector>

// Installs its handler for its whole lifetime and restores the previous one on destruction, so
// recorders can nest; copying is deleted because the handler captures this.
class MsgRecorder
{
public:
    // Boxes without a queued answer get `defaultAnswer`.
    explicit MsgRecorder(int defaultAnswer = wxID_OK) : m_default(defaultAnswer)
    {
        m_previous = VlrSetMessageHandler([this](const VlrMessage& msg) {
            m_shown.push_back(msg);
            // Queued answers are taken first in, first out; once they run out, every further box
            // gets the default.
            if (m_answers.empty())
                return m_default;
            int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~MsgRecorder() { VlrSetMessageHandler(std::move(m_previous)); }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<VlrMessage>& Shown() const { return m_shown; }
    std::vector<unsigned> Ids() const
    {
        std::vector<unsigned> ids;
        for (const auto& m : m_shown)
            ids.push_back(m.stringId);
        return ids;
    }
    // Forgets the recorded boxes only; answers still queued stay for later boxes.
    void Clear() { m_shown.clear(); }

private:
    int m_default;
    std::deque<int> m_answers;
    std::vector<VlrMessage> m_shown;
    VlrMessageHandler m_previous;
};
