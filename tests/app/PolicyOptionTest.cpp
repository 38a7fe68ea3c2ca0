// `--policy FILE`: read, checked against the learned runners and handed to every learned agent of
// the scene; a file that cannot be loaded stops the run before anything runs, exit code 2.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <array>
#include <string>

#include "app/Headless.h"
#include "app/Options.h"
#include "content/common/SceneRegistry.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "tests/app/TestDirs.h"

using testing_dirs::TempDir;

namespace {

/// A one-layer policy that always picks steering 4 (forward) and speed 1 (faster).
std::string forwardPolicy() {
  // 12 inputs times 9 outputs make 108 weights, all zero, so the observations have no effect and
  // the outputs equal the bias. The branches split those nine into six and three: the bias has its
  // 1 at index 4 of the first group and at index 1 of the second, which are the choices picked.
  std::string w = "[";
  for (int i = 0; i < 108; ++i) w += i ? ",0" : "0";
  w += "]";
  return R"({"format":"tamblo-policy","version":1,"made":{"by":"hand"},"observations":12,"branches":[6,3],)"
         R"("layers":[{"inputs":12,"outputs":9,"activation":"linear","weights":)" +
         w + R"(,"bias":[0,0,0,0,1,0,0,1,0]}]})";
}

/// One learned runner; the probe's state says who decides for it.
content::SceneProbe buildRunner(engine::Scene& scene, const content::SceneSettings&) {
  scene.beginBuild();
  auto* o = scene.createObject("Runner");
  // The scene holds nothing to stand on, so gravity would make the runner fall.
  o->addComponent<engine::Rigidbody>()->setUseGravity(false);
  o->addComponent<TorchRunnerAiCharacter>();
  o->addComponent<TorchRunnerAiPersonControl>();
  auto* agent = o->addComponent<TorchAiAgent>();
  scene.endBuild();
  engine::Handle<TorchAiAgent> h(agent);
  engine::Handle<TorchRunnerAiPersonControl> input(o->getComponent<TorchRunnerAiPersonControl>());
  content::SceneProbe probe;
  probe.state = [h, input] {
    // Before the first decision there is neither a policy nor a fallback result to name. The
    // control component sits on the same object as the agent, so the check of h covers input as
    // well.
    if (!h || h->decisions() == 0) return std::string("none");
    return std::string(h->decidedByPolicy() ? "policy" : "fallback") + " v=" + std::to_string(int(input->v));
  };
  return probe;
}

const content::SceneEntry kRunner{"runner", "one learned runner", buildRunner};

// Returns the exit code with standard output and standard error joined. A process that did not
// exit normally gives -1, so it cannot pass for the 2 expected from a refused policy.
std::pair<int, std::string> shell(const std::string& command) {
  std::string output;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {-1, ""};
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

TEST(PolicyOption, EveryLearnedAgentOfTheSceneRunsTheChosenPolicy) {
  TempDir dir;
  testing_dirs::writeText(dir / "forward.json", forwardPolicy());
  app::Options o;
  o.headless = true;
  o.frames = 3;
  o.dataDir = dir.path().string();
  std::ostringstream out, err;
  ASSERT_EQ(app::runHeadless(o, out, err, &kRunner), 0) << err.str();
  // Without a policy file the agent still decides, by its fallback, and v stays 0. The same scene
  // gives 1 under the policy, so the two runs can be told apart.
  EXPECT_NE(out.str().find("\"fallback v=0\""), std::string::npos) << out.str();
  o.policyFile = (dir / "forward.json").string();
  // Drops the first run's text, so the search below sees the second run alone.
  out.str("");
  ASSERT_EQ(app::runHeadless(o, out, err, &kRunner), 0) << err.str();
  EXPECT_NE(out.str().find("\"policy v=1\""), std::string::npos) << out.str();
}

TEST(PolicyOption, AFileThatCannotBeLoadedStopsTheRunWithExitTwo) {
  TempDir dir;
  // The text breaks off after a comma, so it already fails as JSON.
  testing_dirs::writeText(dir / "broken.json", R"({"format":"tamblo-policy","version":1,"observations":12,)");
  testing_dirs::writeText(dir / "good.json", forwardPolicy());
  app::Options o;
  o.headless = true;
  o.frames = 3;
  o.dataDir = dir.path().string();
  o.policyFile = (dir / "broken.json").string();
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err, &kRunner), 2);
  EXPECT_TRUE(out.str().empty()) << out.str();  // nothing ran
  EXPECT_NE(err.str().find(o.policyFile), std::string::npos) << err.str();

  const std::string exe = TAMBLO_EXE;
  const std::string data = " --data-dir " + dir.path().string();
  auto [code, text] = shell(exe + " --headless --frames 2 --policy " + (dir / "broken.json").string() + data);
  EXPECT_EQ(code, 2);
  EXPECT_NE(text.find("broken.json: not JSON"), std::string::npos) << text;
  std::tie(code, text) = shell(exe + " --headless --frames 2 --policy " + (dir / "missing.json").string() + data);
  EXPECT_EQ(code, 2);
  EXPECT_NE(text.find("missing.json"), std::string::npos) << text;
  // The same command with a valid file succeeds, so the refusals above come from the files and not
  // from the other options.
  std::tie(code, text) = shell(exe + " --headless --frames 2 --policy " + (dir / "good.json").string() + data);
  EXPECT_EQ(code, 0) << text;
  // The temporary array lives until the whole declaration has been evaluated, long enough for the
  // parser to read it.
  auto parsed = app::parseOptions(3, std::array<const char*, 3>{"tamblo", "--policy", ""}.data());
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_NE(std::get<std::string>(parsed).find("--policy"), std::string::npos);
}
