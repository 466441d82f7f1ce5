// A browser walks the web interface in each language it is given:
// picks the language on the login page, logs in, and visits the summary, the
// preferences, the product selection, the components, the settings and the
// progress pages, opening each cancel dialog and leaving it with "cancel".
// Every page must show the language's own texts, never a key that has no
// text, and raise no script error and no unexpected dialog.
//   BASE_URL, PASSWORD and LANGUAGES (a JSON list of {code, caption, submit,
//   summary, iupCancel, installCancel, failed}, the texts of each language's catalogue)
//   from the environment.
import { check, finish, launchBrowser, openPage, snapshot, until } from './browser.mjs';

const base = process.env.BASE_URL;
const languages = JSON.parse(process.env.LANGUAGES);

// The message a confirm dialog shows for a text written inside a script string.
function shown(text) {
    return text.replace(/\\n/g, '\n').replace(/\\'/g, "'");
}

// Clicks the cancel link and answers its dialog with "cancel": the page stays.
// Once the dialog is answered, a script run in the page comes after the
// click's handler, which would have started any navigation.
async function cancelDialog(page, expected, where, code) {
    const before = page.url();
    const shownBefore = page.dialogs.length;
    page.dialogAnswers.push('dismiss');
    await page.click('a[onclick*="confirm"]');
    await until(() => page.dialogs.length > shownBefore, `cancel dialog of ${where}`);
    await page.evaluate(() => 0);
    const message = page.dialogs.pop();
    check(message === shown(expected), `${code}: the cancel dialog of ${where} reads ${JSON.stringify(message)}`);
    check(page.url() === before, `${code}: leaving the dialog of ${where} with cancel keeps the page`);
}

async function pageText(page) {
    return page.evaluate(() => document.documentElement.outerHTML);
}

const browser = await launchBrowser();
try {
    for (const language of languages) {
        const { code } = language;
        const { page } = await openPage(browser);
        await page.goto(base);
        const selector = 'select[name="login_locale"]';
        if ((await page.inputValue(selector)) !== code)
            await Promise.all([page.waitForNavigation(), page.selectOption(selector, code)]);
        check(await page.inputValue(selector) === code, `${code}: the login page selects the language`);
        check(await page.title() === language.caption, `${code}: the login page is titled ${language.caption}`);
        check((await page.innerText('#submitter')) === language.submit, `${code}: the login button reads ${language.submit}`);
        const names = await page.locator(`${selector} option`).allInnerTexts();
        check(names.join('|') === 'English|German|Spanish|French|Italian|Japanese|Dutch|Russian|Chinese|Chinese TW',
              `${code}: the selector lists the language names the same in every language`);
        await snapshot(page, `login-${code}`);

        await page.fill('input[name="password"]', process.env.PASSWORD);
        await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);
        check(await page.title() === language.caption, `${code}: the summary page is titled in the language`);
        check((await page.innerText('body')).includes(language.summary), `${code}: the summary tab reads ${language.summary}`);
        await snapshot(page, `summary-${code}`);

        await page.goto(`${base}preferences.html`);
        check(await page.inputValue(selector) === code, `${code}: the preferences page selects the language`);
        await snapshot(page, `preferences-${code}`);

        await page.goto(`${base}iup.html`);
        await cancelDialog(page, language.iupCancel, 'the product selection', code);
        await page.check('#checker_webloom');
        await Promise.all([page.waitForNavigation(), page.click('#submitProds')]);
        check(new URL(page.url()).pathname === '/select_components.html', `${code}: the selection leads to the components`);
        await cancelDialog(page, language.iupCancel, 'the components page', code);
        await snapshot(page, `components-${code}`);
        const components = await pageText(page);

        await page.goto(`${base}cp.html`);
        await cancelDialog(page, language.installCancel, 'the settings page', code);
        const settings = await pageText(page);
        await snapshot(page, `settings-${code}`);

        await page.goto(`${base}install_progress.html`);
        await page.waitForSelector('#successor', { state: 'visible', timeout: 120000 });
        await snapshot(page, `progress-${code}`);
        const progress = await pageText(page);
        check(await page.isVisible('#webloom_error') && (await page.innerText('#webloom_error')) === language.failed,
              `${code}: the failed product's note reads ${language.failed}`);

        for (const [where, html] of [['components', components], ['settings', settings], ['progress', progress]])
            check(!html.includes('_(non_localized)'), `${code}: every text of the ${where} page has a text`);
        check(page.problems.length === 0, `${code}: no script error and no alert ${page.problems.join('; ')}`);
        await page.context().close();
    }
} finally {
    await browser.close();
}
finish();
