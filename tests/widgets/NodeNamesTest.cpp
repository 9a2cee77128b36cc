// Node names and the lookup of a direct child by name.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace widgets::test {
namespace {

using engine::Node;

struct Child {
    std::optional<std::string> name;  // nullopt: never named
    int z = 0;
};

struct LookupCase {
    std::string title;
    std::vector<Child> children;  // in the order they are added
    std::string query;
    int expected;  // index into `children`, -1 for none
};

class NodeNamesTest : public ::testing::TestWithParam<LookupCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().clear(); }
};

TEST_P(NodeNamesTest, FindsTheFirstDirectChildInChildOrder) {
    const LookupCase& c = GetParam();
    Node* parent = Node::create();
    std::vector<Node*> added;
    for (const Child& wanted : c.children) {
        Node* child = Node::create();
        if (wanted.name) child->setNamed(*wanted.name);
        parent->addChild(child, wanted.z);
        added.push_back(child);
    }
    // A grandchild bearing the queried name is never found.
    Node* grandchild = Node::create();
    grandchild->setNamed(c.query);
    if (!added.empty()) added.front()->addChild(grandchild);

    Node* found = parent->getChildByName(c.query);
    EXPECT_EQ(found, c.expected < 0 ? nullptr : added[static_cast<size_t>(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, NodeNamesTest,
    ::testing::Values(
        LookupCase{"NoChildren", {}, "Card", -1},
        LookupCase{"SameNameFirstAdded", {{"Card"}, {"Card"}}, "Card", 0},
        // A lower z-order puts the later arrival first in the child list.
        LookupCase{"SameNameChildListOrder", {{"Card", 1}, {"Card", 0}}, "Card", 1},
        LookupCase{"OnlyGrandchildMatches", {{"Pile"}}, "Card", -1},
        LookupCase{"CaseSensitive", {{"card"}}, "Card", -1},
        LookupCase{"PrefixIsNoMatch", {{"Card1"}, {"Card"}}, "Card", 1},
        LookupCase{"EmptyNameFindsFirstUnnamed", {{"Card"}, {std::nullopt}, {std::nullopt}}, "", 1},
        LookupCase{"NameSetToEmpty", {{"Card"}, {""}}, "", 1}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.title; });

TEST(NodeNames, RenamingOverwritesAndTheNodeKeepsACopy) {
    engine::RefPtr<Node> node(Node::create());
    EXPECT_EQ(node->getNamed(), "");
    std::string name = "BlackMenuBar";
    node->setNamed(name);
    name = "changed";
    EXPECT_EQ(node->getNamed(), "BlackMenuBar");
    node->setNamed("Other");
    EXPECT_EQ(node->getNamed(), "Other");
    engine::AutoreleasePool::shared().clear();
}

}  // namespace
}  // namespace widgets::test
