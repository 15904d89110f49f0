// The scope guards: locked and hidden layers and locked art are opened up
// for a command and put back when it ends, also when it fails.
#include <stdexcept>

#include "ObjectKit.h"
#include "common/ScopeGuards.h"

namespace objects_test {
namespace {

// Builds a document with a locked and hidden layer, a locked sublayer, and one locked and one
// hidden art, then checks its state while a guard is in scope and again after the guard is gone.
class Guards : public ObjectKit {
 protected:
  void SetUp() override {
    // This must come first: a skip returns from SetUp before the document is built, and the test
    // body does not run.
    NEEDS_SUITES(sAILayer);
    ObjectKit::SetUp();
    second = doc->AddLayer("Second");
    sub = doc->AddSublayer(doc->FirstLayer(), "Sub");
    doc->LockLayer(second).HideLayer(second).LockLayer(sub);
    lockedArt = doc->AddRect(second, {0, 1, 1, 0});
    doc->Lock(lockedArt);
    hiddenArt = doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0});
    doc->Hide(hiddenArt);
  }
  const hostapp::Layer& LayerOf(AILayerHandle layer) { return *kit.App().Documents().LiveLayer(layer); }
  bool Editable(AILayerHandle layer) { return hostapp::LayerEditable(LayerOf(layer)); }
  bool Visible(AILayerHandle layer) { return hostapp::LayerVisible(LayerOf(layer)); }
  bool Locked(AIArtHandle art) { return doc->Model(art).Has(kArtLocked); }

  AILayerHandle second = nullptr, sub = nullptr;
  AIArtHandle lockedArt = nullptr, hiddenArt = nullptr;
};

TEST_F(Guards, StateGuardRestoresLayersAfterAFailingCommand) {
  auto failingCommand = [&] {
    ArtStateGuard guard;
    // Second and Sub are locked, which makes two; just Second is hidden.
    EXPECT_EQ(guard.unlockedLayers.size(), 2u);
    EXPECT_EQ(guard.shownLayers.size(), 1u);
    EXPECT_TRUE(Editable(second) && Visible(second) && Editable(sub));
    EXPECT_TRUE(Locked(lockedArt));  // art is not its business
    EXPECT_TRUE(doc->Model(hiddenArt).Has(kArtHidden));
    throw std::runtime_error("the command failed");
  };
  // Unwinding destroys the guard before the exception arrives here, so the checks below see the
  // restored state.
  EXPECT_THROW(failingCommand(), std::runtime_error);
  EXPECT_FALSE(Editable(second));
  EXPECT_FALSE(Visible(second));
  EXPECT_FALSE(Editable(sub));
  // A layer that was open beforehand must not end up locked by the restoring.
  EXPECT_TRUE(Editable(doc->FirstLayer()));
}

TEST_F(Guards, UnlockGuardSkipsArtTheCommandDisposed) {
  AIArtHandle alsoLocked = doc->AddRect(doc->FirstLayer(), {0, 1, 1, 0});
  doc->Lock(alsoLocked);
  {
    ArtUnlockGuard guard;
    EXPECT_TRUE(Editable(second) && Editable(sub));
    EXPECT_FALSE(Visible(second));  // hidden layers stay hidden
    EXPECT_FALSE(Locked(lockedArt));
    EXPECT_FALSE(Locked(alsoLocked));
    // The guard still holds this handle when its scope ends. It has to pass over the dead art and
    // still lock the other one again.
    ASSERT_EQ(sAIArt->DisposeArt(lockedArt), kNoErr);
  }
  EXPECT_FALSE(Editable(second));
  EXPECT_FALSE(Editable(sub));
  EXPECT_TRUE(Locked(alsoLocked));
  EXPECT_TRUE(doc->Model(hiddenArt).Has(kArtHidden));
}

TEST_F(Guards, NothingToOpenUpChangesNothing) {
  // The hidden art stays hidden, and neither guard may list anything because of it.
  doc->LockLayer(second, false).HideLayer(second, false).LockLayer(sub, false).Lock(lockedArt, false);
  ArtStateGuard state;
  ArtUnlockGuard unlock;
  EXPECT_TRUE(state.unlockedLayers.empty() && state.shownLayers.empty());
  EXPECT_TRUE(unlock.unlockedLayers.empty() && unlock.unlockedArt.empty());
}

}  // namespace
}  // namespace objects_test
