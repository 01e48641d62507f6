#include "worker.h"

#include "stages.h"

namespace {

struct Stage {
    const char* name;
    void (*run)(Session&);
};

constexpr Stage kStages[] = {
    {"browse", &BrowseStage}, {"spanner", &SpannerStage}, {"commands", &CommandsStage},
    {"search", &SearchStage}, {"streams", &StreamsStage}, {"saving", &SavingStage},
};

/// Reading an object can bring about a repair at any time. What the stage saw before it says nothing about the
/// document after it, so the stage runs again, on the saved document.
void RunStage(Session& session, const Stage& stage)
{
    const auto run = [&] {
        session.BeginStage(stage.name);
        stage.run(session);
        session.Settle();
    };
    try {
        run();
    } catch (const std::exception&) {
        if (!session.IsRepaired())
            throw;
    }
    if (session.IsRepaired()) {
        Report(Topic::Done, "stages run again after a repair");
        session.SaveRepaired();
        run();
        Check(!session.IsRepaired(), "The saved document needed repair again");
    }
}

Message RunStages(Session& session)
{
    session.BeginStage("open");
    if (const std::optional<QString> refusal = session.Open())
        return {Topic::Skipped, *refusal};
    if (session.IsRepaired())
        session.SaveRepaired();
    for (const Stage& stage : kStages)
        RunStage(session, stage);
    session.BeginStage("close");
    return {Topic::Passed};
}

} // namespace

void SweepFile(const QString& path)
{
    Session session(path);
    Message verdict{Topic::Failed};
    try {
        if (const std::optional<HostError> error = Attempt([&] { verdict = RunStages(session); }))
            verdict.text = error->Text();
    } catch (const std::exception& exception) {
        verdict.text = exception.what();
    }
    Report(verdict.topic, verdict.text);
}
